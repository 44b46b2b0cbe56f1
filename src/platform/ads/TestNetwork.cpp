// A network for trying the game's ad paths: configured fill, configured outcome.
#include "platform/ads/TestNetwork.h"

#include "platform/ads/AdPresenter.h"

namespace ads {

// The presenter is held by reference and must outlive this network.
TestNetwork::TestNetwork(NetworkConfig config, AdPresenter& presenter)
    : config_(std::move(config)), presenter_(presenter) {}

bool TestNetwork::isInterstitialAvailable() const { return config_.interstitialFill && !presenter_.CardOnScreen(); }

void TestNetwork::showInterstitial(InterstitialClosedCallback onClosed) {
    // Tested again for callers that did not ask first. When it fails, no card appears and the
    // callback is dropped without being called.
    if (!isInterstitialAvailable()) return;
    presenter_.ShowCard(Rules(AdKind::Interstitial), [onClosed = std::move(onClosed)](AdOutcome) {
        if (onClosed) onClosed();
    });
}

bool TestNetwork::isRewardedVideoAvailable() const { return config_.rewardedFill && !presenter_.CardOnScreen(); }

void TestNetwork::showRewardedVideo(RewardedVideoCompletedCallback onCompleted) {
    if (!isRewardedVideoAvailable()) return;
    presenter_.ShowCard(Rules(AdKind::RewardedVideo), [onCompleted = std::move(onCompleted)](AdOutcome outcome) {
        if (onCompleted) onCompleted(outcome == AdOutcome::Watched);
    });
}

// Gives each way of ending a card the configured outcome. With "outcome": "skipped", a rewarded
// card that runs its full time still reports Skipped, so the game's callback gets false.
AdCardRules TestNetwork::Rules(AdKind kind) const {
    AdCardRules rules;
    rules.kind = kind;
    rules.network = config_.name;
    // One second unless the file sets "cardSeconds"; a configured 0 is passed on as it is.
    rules.countdownSeconds = config_.testCardSeconds.value_or(kCardSeconds);
    rules.outcomeWhenRunOut = config_.outcome;
    if (kind == AdKind::Interstitial) {
        // Zero offers the close control without a delay. Rewarded cards get a skip control instead
        // and leave the close fields at their defaults.
        rules.closeAfterSeconds = 0;
        rules.outcomeWhenClosed = config_.outcome;
    } else {
        rules.skipOffered = true;
        rules.outcomeWhenSkipped = config_.outcome;
    }
    return rules;
}

}  // namespace ads
