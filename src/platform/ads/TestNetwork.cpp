// A network for trying the game's ad paths: fill and outcome come from the configuration.
#include "platform/ads/TestNetwork.h"

namespace ads {

bool TestNetwork::isInterstitialAvailable() const {
    return config_.interstitialFill && !presenter_.Busy();
}

void TestNetwork::showInterstitial(InterstitialClosedCallback onClosed) {
    if (!isInterstitialAvailable()) return;
    const float seconds = config_.testCardSeconds.value_or(kCardSeconds);
    presenter_.Show(AdCard::Interstitial(config_.name, 0, AdCard::SelfEnding{seconds, AdOutcome::Watched}, std::move(onClosed)));
}

bool TestNetwork::isRewardedVideoAvailable() const {
    return config_.rewardedFill && !presenter_.Busy();
}

void TestNetwork::showRewardedVideo(RewardedVideoCompletedCallback onCompleted) {
    if (!isRewardedVideoAvailable()) return;
    const float seconds = config_.testCardSeconds.value_or(kCardSeconds);
    presenter_.Show(AdCard::Rewarded(config_.name, seconds, AdCard::SelfEnding{seconds, config_.outcome}, std::move(onCompleted)));
}

}  // namespace ads
