// The game's own ad network: interstitials with a close control, rewarded videos with a countdown.
#include "platform/ads/HouseNetwork.h"

#include "platform/ads/AdPresenter.h"

namespace ads {

// The configuration is owned by this object, but the presenter is only referenced and must outlive
// the network.
HouseNetwork::HouseNetwork(NetworkConfig config, AdPresenter& presenter)
    : config_(std::move(config)), presenter_(presenter) {}

// Both kinds of ad share one presenter, so a card of either kind makes both unavailable while it
// is up.
bool HouseNetwork::isInterstitialAvailable() const { return !presenter_.CardOnScreen(); }

void HouseNetwork::showInterstitial(InterstitialClosedCallback onClosed) {
    AdCardRules rules;
    rules.kind = AdKind::Interstitial;
    rules.network = config_.name;
    // A configured 0 is kept and only a missing value gives 1.5 seconds.
    rules.closeAfterSeconds = config_.closeDelaySeconds.value_or(kCloseDelaySeconds);
    // The outcome is dropped, because an interstitial only tells its caller that it closed.
    presenter_.ShowCard(std::move(rules), [onClosed = std::move(onClosed)](AdOutcome) {
        if (onClosed) onClosed();
    });
}

bool HouseNetwork::isRewardedVideoAvailable() const { return !presenter_.CardOnScreen(); }

void HouseNetwork::showRewardedVideo(RewardedVideoCompletedCallback onCompleted) {
    AdCardRules rules;
    rules.kind = AdKind::RewardedVideo;
    rules.network = config_.name;
    rules.countdownSeconds = config_.rewardedSeconds.value_or(kRewardedSeconds);
    // The two ways to end give different outcomes: a countdown that runs out becomes true in the
    // callback below, a skip becomes false.
    rules.outcomeWhenRunOut = AdOutcome::Watched;
    rules.skipOffered = true;
    rules.outcomeWhenSkipped = AdOutcome::Skipped;
    presenter_.ShowCard(std::move(rules), [onCompleted = std::move(onCompleted)](AdOutcome outcome) {
        if (onCompleted) onCompleted(outcome == AdOutcome::Watched);
    });
}

}  // namespace ads
