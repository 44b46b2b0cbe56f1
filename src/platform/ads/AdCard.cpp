// One full-screen ad as a state machine: opening, showing, closed.
#include "platform/ads/AdCard.h"

#include <algorithm>

#include "platform/engine/ui/Canvas.h"

namespace ads {

// Runs one ad card on two clocks, one for the opening and one for the showing time. Advance moves
// the phase on and ends the card when its countdown runs out, while Press and Back end it through
// a control. All three finish in Close, which sets phase and outcome together, so an outcome
// exists only once the phase is Closed. View reports the same rectangles that Press tests.
AdCard::AdCard(AdCardRules rules) : rules_(std::move(rules)) {}

engine::Rect AdCard::CloseRect() {
    const engine::Rect area = engine::Canvas::CanvasArea();
    return {area.x + area.width - kControlMargin - kCloseSize.x, area.y + kControlMargin, kCloseSize.x, kCloseSize.y};
}

engine::Rect AdCard::SkipRect() {
    const engine::Rect area = engine::Canvas::CanvasArea();
    return {area.x + area.width - kControlMargin - kSkipSize.x, area.y + area.height - kControlMargin - kSkipSize.y, kSkipSize.x,
            kSkipSize.y};
}

void AdCard::Advance(float unscaledSeconds) {
    if (phase_ == AdPhase::Closed || unscaledSeconds <= 0) return;
    if (phase_ == AdPhase::Opening) {
        openedFor_ += unscaledSeconds;
        // With the 0.25 s opening, steps of 0.2 and 0.1 s leave about 0.05 s for the showing
        // clock.
        if (openedFor_ < kOpeningSeconds) return;
        // What is left of this step after the card finished opening counts as showing time.
        unscaledSeconds = openedFor_ - kOpeningSeconds;
        phase_ = AdPhase::Showing;
    }
    shownFor_ += unscaledSeconds;
    if (rules_.countdownSeconds && shownFor_ >= *rules_.countdownSeconds) Close(rules_.outcomeWhenRunOut);
}

void AdCard::Press(engine::Vec2 referencePosition) {
    if (phase_ != AdPhase::Showing) return;
    if (skipOffered() && SkipRect().Contains(referencePosition)) {
        Close(rules_.outcomeWhenSkipped);
    } else if (closeOffered() && CloseRect().Contains(referencePosition)) {
        Close(rules_.outcomeWhenClosed);
    }
}

// Needs no phase check of its own: both offers are false unless the card is showing.
void AdCard::Back() {
    if (skipOffered()) {
        Close(rules_.outcomeWhenSkipped);
    } else if (closeOffered()) {
        Close(rules_.outcomeWhenClosed);
    }
}

bool AdCard::closeOffered() const {
    // Without a close delay the control never appears; the optional is tested before it is read.
    return phase_ == AdPhase::Showing && rules_.closeAfterSeconds && shownFor_ >= *rules_.closeAfterSeconds;
}

bool AdCard::skipOffered() const { return phase_ == AdPhase::Showing && rules_.skipOffered; }

CardView AdCard::View() const {
    CardView view;
    view.kind = rules_.kind;
    view.phase = phase_;
    view.network = rules_.network;
    view.countsDown = rules_.countdownSeconds.has_value();
    if (rules_.countdownSeconds) {
        view.countdownSeconds = *rules_.countdownSeconds;
        view.secondsLeft = std::max(0.0f, *rules_.countdownSeconds - shownFor_);
    } else if (rules_.closeAfterSeconds) {
        // Clamped because the card stays up past the delay: 5 s with 8 s shown gives 0, not -3.
        view.secondsLeft = std::max(0.0f, *rules_.closeAfterSeconds - shownFor_);
    }
    view.closeOffered = closeOffered();
    view.skipOffered = skipOffered();
    if (view.closeOffered) view.closeRect = CloseRect();
    if (view.skipOffered) view.skipRect = SkipRect();
    return view;
}

void AdCard::Close(AdOutcome outcome) {
    phase_ = AdPhase::Closed;
    outcome_ = outcome;
}

}  // namespace ads
