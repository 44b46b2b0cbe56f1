// The game's own network: full-screen cards for every request, closed or skipped by the player.
#include "platform/ads/HouseNetwork.h"

namespace ads {

bool HouseNetwork::isInterstitialAvailable() const {
    return config_.interstitialFill && !presenter_.Busy();
}

void HouseNetwork::showInterstitial(InterstitialClosedCallback onClosed) {
    if (!isInterstitialAvailable()) return;
    presenter_.Show(AdCard::Interstitial(config_.name, config_.closeDelaySeconds.value_or(kCloseDelaySeconds), std::nullopt,
                                         std::move(onClosed)));
}

bool HouseNetwork::isRewardedVideoAvailable() const {
    return config_.rewardedFill && !presenter_.Busy();
}

void HouseNetwork::showRewardedVideo(RewardedVideoCompletedCallback onCompleted) {
    if (!isRewardedVideoAvailable()) return;
    presenter_.Show(AdCard::Rewarded(config_.name, config_.rewardedSeconds.value_or(kRewardedSeconds), std::nullopt,
                                     std::move(onCompleted)));
}

}  // namespace ads
