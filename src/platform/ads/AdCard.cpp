// One full-screen ad: it opens, shows and closes once, counting in real (unscaled) time.
#include "platform/ads/AdCard.h"

#include <algorithm>
#include <utility>

namespace ads {

AdCard AdCard::Interstitial(std::string network, const float closeDelay, std::optional<SelfEnding> selfEnding,
                            InterstitialClosedCallback onClosed) {
    RewardedVideoCompletedCallback callback;
    if (onClosed) callback = [onClosed = std::move(onClosed)](bool) { onClosed(); };
    return AdCard(AdKind::Interstitial, std::move(network), closeDelay, selfEnding, std::move(callback));
}

AdCard AdCard::Rewarded(std::string network, const float countdown, std::optional<SelfEnding> selfEnding,
                        RewardedVideoCompletedCallback onCompleted) {
    return AdCard(AdKind::RewardedVideo, std::move(network), countdown, selfEnding, std::move(onCompleted));
}

AdCard::AdCard(const AdKind kind, std::string network, const float seconds, std::optional<SelfEnding> selfEnding,
               RewardedVideoCompletedCallback callback)
    : kind_(kind), network_(std::move(network)), seconds_(std::max(0.0f, seconds)), selfEnding_(selfEnding),
      callback_(std::move(callback)) {}

void AdCard::Advance(const float unscaledSeconds) {
    if (phase_ == AdPhase::Closed) return;
    if (phase_ == AdPhase::Opening) {
        opening_ -= unscaledSeconds;
        if (opening_ > 0) return;
        phase_ = AdPhase::Showing;
        return;
    }
    shown_ += unscaledSeconds;
    if (selfEnding_ && shown_ >= selfEnding_->seconds) {
        Close(selfEnding_->outcome == AdOutcome::Watched);
        return;
    }
    if (kind_ == AdKind::RewardedVideo && !selfEnding_ && shown_ >= seconds_) Close(true);
}

void AdCard::Press(const engine::Vec2 point) {
    if (closeOffered() && kCloseRect.Contains(point)) {
        // Closing an interstitial is its normal end; it has no reward to lose.
        Close(true);
    } else if (skipOffered() && kSkipRect.Contains(point)) {
        Close(false);
    }
}

bool AdCard::closeOffered() const {
    return kind_ == AdKind::Interstitial && phase_ == AdPhase::Showing && shown_ >= seconds_;
}

bool AdCard::skipOffered() const {
    return kind_ == AdKind::RewardedVideo && phase_ == AdPhase::Showing;
}

CardView AdCard::View() const {
    CardView view;
    view.kind = kind_;
    view.phase = phase_;
    view.network = network_;
    const float total = selfEnding_ && kind_ == AdKind::RewardedVideo ? selfEnding_->seconds : seconds_;
    view.secondsLeft = phase_ == AdPhase::Closed ? 0 : std::max(0.0f, total - shown_);
    view.closeOffered = closeOffered();
    view.skipOffered = skipOffered();
    if (view.closeOffered) view.closeRect = kCloseRect;
    if (view.skipOffered) view.skipRect = kSkipRect;
    return view;
}

std::function<void()> AdCard::TakeCallback() {
    if (phase_ != AdPhase::Closed || !callback_) return {};
    return [callback = std::exchange(callback_, {}), watched = watched_] { callback(watched); };
}

void AdCard::Close(const bool watched) {
    phase_ = AdPhase::Closed;
    watched_ = watched;
}

}  // namespace ads
