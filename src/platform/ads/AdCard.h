// One full-screen ad as a state machine: opening, showing, closed; runs in unscaled seconds.
#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdScreenView.h"
#include "platform/ads/AdTypes.h"
#include "platform/engine/Math.h"

namespace ads {

// How a network's card behaves; every ending names the outcome it reports.
struct AdCardRules {
    AdKind kind = AdKind::Interstitial;
    std::string network;
    // The card ends by itself when this runs out.
    std::optional<float> countdownSeconds;
    AdOutcome outcomeWhenRunOut = AdOutcome::Watched;
    // A close control appears this long after the card started showing.
    std::optional<float> closeAfterSeconds;
    AdOutcome outcomeWhenClosed = AdOutcome::Watched;
    // A skip control is there from the moment the card shows.
    bool skipOffered = false;
    AdOutcome outcomeWhenSkipped = AdOutcome::Skipped;
};

class AdCard {
public:
    // Long enough for the card to slide in; presses meanwhile are taken and ignored, so a tap meant
    // for the game cannot end the ad.
    static constexpr float kOpeningSeconds = 0.25f;
    static constexpr engine::Vec2 kCloseSize{80, 80};
    static constexpr engine::Vec2 kSkipSize{216, 80};
    // Distance of the controls from the canvas edges.
    static constexpr float kControlMargin = 24;

    // The controls in canvas units: the close control in the top-right corner, the skip control in the
    // bottom-right one, of whatever shape the canvas has.
    static engine::Rect CloseRect();
    static engine::Rect SkipRect();

    explicit AdCard(AdCardRules rules);

    void Advance(float unscaledSeconds);
    // A press in canvas units.
    void Press(engine::Vec2 referencePosition);
    // The platform's back key: the skip control if offered, else the close control if offered.
    void Back();

    AdPhase phase() const { return phase_; }
    // Set once the card has closed.
    std::optional<AdOutcome> outcome() const { return outcome_; }
    const AdCardRules& rules() const { return rules_; }
    bool closeOffered() const;
    bool skipOffered() const;
    CardView View() const;

private:
    void Close(AdOutcome outcome);

    AdCardRules rules_;
    AdPhase phase_ = AdPhase::Opening;
    float openedFor_ = 0;
    float shownFor_ = 0;
    std::optional<AdOutcome> outcome_;
};

}  // namespace ads
