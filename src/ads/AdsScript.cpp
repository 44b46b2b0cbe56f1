// Direct use of the mobile ad SDK: an interstitial that shows once loaded, and a rewarded ad kept ready.
#include "ads/AdsScript.h"

#include "platform/ads/AdService.h"

engine::Ref<AdsScript> AdsScript::instance;

void AdsScript::Start() {
    instance = this;
    ads::MobileAds::Initialize([](const ads::InitializationStatus&) {});
}

void AdsScript::RequestInterstitial() {
    interstitial = ads::InterstitialAd::Create(ads::AdService::Instance().Settings().interstitialAdUnitId);
    const ads::AdRequest request = ads::AdRequest::Builder().Build();
    interstitial->LoadAd(request);
    // The SDK holds the ad longer than this component may live, so the handler checks it still exists.
    const engine::Ref<AdsScript> self(this);
    interstitial->OnAdLoaded += [self](ads::InterstitialAd& sender, const ads::EventArgs& e) {
        if (self) self->Interstitial_OnAdLoaded(sender, e);
    };
}

void AdsScript::Interstitial_OnAdLoaded(ads::InterstitialAd& /*sender*/, const ads::EventArgs& /*e*/) {
    // The one held now, which after a second request is not the one that has just loaded.
    if (interstitial) interstitial->Show();
}

void AdsScript::CreateAndLoadRewardedAd() {
    rewardedAd = ads::RewardedAd::Create(ads::AdService::Instance().Settings().rewardedAdUnitId);
    const engine::Ref<AdsScript> self(this);
    rewardedAd->OnAdLoaded += [self](ads::RewardedAd& sender, const ads::EventArgs& e) {
        if (self) self->RewardedAd_OnAdLoaded(sender, e);
    };
    rewardedAd->OnUserEarnedReward += [self](ads::RewardedAd& sender, const ads::Reward& e) {
        if (self) self->RewardedAd_OnUserEarnedReward(sender, e);
    };
    rewardedAd->OnAdClosed += [self](ads::RewardedAd& sender, const ads::EventArgs& e) {
        if (self) self->RewardedAd_OnAdClosed(sender, e);
    };
    const ads::AdRequest request = ads::AdRequest::Builder().Build();
    rewardedAd->LoadAd(request);
}

void AdsScript::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

// A loaded ad stays ready for ShowRewardedAd; loading a fresh one here would replace it before every show.
void AdsScript::RewardedAd_OnAdLoaded(ads::RewardedAd& /*sender*/, const ads::EventArgs& /*e*/) {}

// The game grants nothing for a watched ad.
void AdsScript::RewardedAd_OnUserEarnedReward(ads::RewardedAd& /*sender*/, const ads::Reward& /*e*/) {}

void AdsScript::RewardedAd_OnAdClosed(ads::RewardedAd& sender, const ads::EventArgs& /*e*/) {
    // Only the ad held now is replaced; an older one closing leaves the ready one in place.
    if (&sender == rewardedAd.get()) CreateAndLoadRewardedAd();
}
