// The game's own network: full-screen cards for every request, closed or skipped by the player.
#pragma once

#include "platform/ads/AdNetworkAdapter.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdsConfig.h"

namespace ads {

class HouseNetwork final : public AdNetworkAdapter {
public:
    static constexpr float kRewardedSeconds = 5;
    static constexpr float kCloseDelaySeconds = 1.5f;

    HouseNetwork(NetworkConfig config, AdPresenter& presenter) : config_(std::move(config)), presenter_(presenter) {}

    const std::string& Name() const override { return config_.name; }
    bool isInterstitialAvailable() const override;
    void showInterstitial(InterstitialClosedCallback onClosed) override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo(RewardedVideoCompletedCallback onCompleted) override;
    bool bannerIsAvailable() const override { return config_.bannerFill; }

private:
    NetworkConfig config_;
    AdPresenter& presenter_;
};

}  // namespace ads
