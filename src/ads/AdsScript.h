// Direct use of the mobile ad SDK: an interstitial that shows once loaded, and a rewarded ad kept ready.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/MobileAds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

// The rewarded ad, once loaded, stays ready until a control calls ShowRewardedAd; when a shown one
// closes, the next is loaded. It grants nothing.
class AdsScript : public engine::Component {
public:
    // The component that started last.
    static engine::Ref<AdsScript> instance;

    // The latest requests; earlier ads are left to the SDK.
    std::shared_ptr<ads::InterstitialAd> interstitial;
    std::shared_ptr<ads::RewardedAd> rewardedAd;

    std::string TypeName() const override { return "AdsScript"; }

    void Start() override;

    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    // Shows the rewarded ad if it has loaded and not been shown; otherwise does nothing.
    void ShowRewardedAd();

private:
    void Interstitial_OnAdLoaded(ads::InterstitialAd& sender, const ads::EventArgs& e);
    void RewardedAd_OnAdLoaded(ads::RewardedAd& sender, const ads::EventArgs& e);
    void RewardedAd_OnUserEarnedReward(ads::RewardedAd& sender, const ads::Reward& e);
    void RewardedAd_OnAdClosed(ads::RewardedAd& sender, const ads::EventArgs& e);
};
