// A network for trying the game's ad paths: fill and outcome come from the configuration.
#pragma once

#include "platform/ads/AdNetworkAdapter.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdsConfig.h"

namespace ads {

class TestNetwork final : public AdNetworkAdapter {
public:
    // Its cards end by themselves after this long, with the configured outcome.
    static constexpr float kCardSeconds = 1;

    TestNetwork(NetworkConfig config, AdPresenter& presenter) : config_(std::move(config)), presenter_(presenter) {}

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
