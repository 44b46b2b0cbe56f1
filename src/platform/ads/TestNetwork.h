// A network for trying the game's ad paths: its fill and the outcome of its ads come from the configuration.
#pragma once

#include "platform/ads/AdCard.h"
#include "platform/ads/AdNetworkAdapter.h"
#include "platform/ads/AdsConfig.h"

namespace ads {

class AdPresenter;

// Its cards end by themselves after a short time, or at once on their close or skip control, and
// always report the configured outcome.
class TestNetwork final : public AdNetworkAdapter {
public:
    static constexpr float kCardSeconds = 1;

    TestNetwork(NetworkConfig config, AdPresenter& presenter);

    const std::string& Name() const override { return config_.name; }
    bool isInterstitialAvailable() const override;
    void showInterstitial(InterstitialClosedCallback onClosed) override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo(RewardedVideoCompletedCallback onCompleted) override;
    bool bannerIsAvailable() const override { return config_.bannerFill; }
    bool fills(AdKind kind) const override {
        return kind == AdKind::Interstitial ? config_.interstitialFill : config_.rewardedFill;
    }

private:
    AdCardRules Rules(AdKind kind) const;

    NetworkConfig config_;
    AdPresenter& presenter_;
};

}  // namespace ads
