// The game's own ad network: full-screen cards of the game itself; it fills every request.
#pragma once

#include "platform/ads/AdNetworkAdapter.h"
#include "platform/ads/AdsConfig.h"

namespace ads {

class AdPresenter;

// Interstitials with a close control after a short delay; rewarded videos with a countdown and a
// skip control, watched only when the countdown ran out.
class HouseNetwork final : public AdNetworkAdapter {
public:
    static constexpr float kRewardedSeconds = 5;
    static constexpr float kCloseDelaySeconds = 1.5f;

    HouseNetwork(NetworkConfig config, AdPresenter& presenter);

    const std::string& Name() const override { return config_.name; }
    bool isInterstitialAvailable() const override;
    void showInterstitial(InterstitialClosedCallback onClosed) override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo(RewardedVideoCompletedCallback onCompleted) override;
    bool bannerIsAvailable() const override { return true; }
    bool fills(AdKind) const override { return true; }

private:
    NetworkConfig config_;
    AdPresenter& presenter_;
};

}  // namespace ads
