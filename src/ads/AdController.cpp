// The game's front end to the ad mediation: banner per scene and three show operations for controls.
#include "ads/AdController.h"

#include "platform/ads/AdService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

// Initializes the service before any banner call. The level scene hides the banner; every other
// scene asks for one.
void AdController::Start() {
    ads::AdService& service = ads::AdService::Instance();
    service.initialize();
    if (gameObject().scene().name() == kLevelScene) {
        service.hideBanner();
    } else {
        showBanner();
    }
}

void AdController::showBanner() {
    ads::AdService& service = ads::AdService::Instance();
    if (service.bannerIsAvailable()) service.showBanner(ads::BannerPosition::Bottom, ads::BannerType::SmartBanner);
}

void AdController::showInterstitial() { ads::AdService::Instance().showInterstitial(&AdController::InterstitialClosed); }

void AdController::showVideoAd() { showSecondNetworkInterstitial(); }

// Tries three sources in order: the second listed interstitial advertiser, then any rewarded
// video, then the service's own interstitial. The fallbacks apply only when the list has two
// entries; with one, the method logs and shows nothing.
void AdController::showSecondNetworkInterstitial() {
    ads::AdService& service = ads::AdService::Instance();
    const auto& advertisers = service.interstitialAdvertisers();
    if (!HasSecondEntry(advertisers.size(), "showVideoAd", "interstitial")) return;
    ads::AdNetworkAdapter& second = advertisers[1].adNetworkAdapter();
    if (second.isInterstitialAvailable()) {
        second.showInterstitial(&AdController::InterstitialClosed);
    } else if (service.isRewardedVideoAvailable()) {
        service.showRewardedVideo(&AdController::CompleteMethod);
    } else {
        showInterstitial();
    }
}

// Prefers the second rewarded-video advertiser, then whatever the service has. Unlike the
// interstitial path it never falls back to an interstitial, so with no video available nothing is
// shown.
void AdController::showRewardAd() {
    ads::AdService& service = ads::AdService::Instance();
    const auto& advertisers = service.rewardedVideoAdvertisers();
    if (!HasSecondEntry(advertisers.size(), "showRewardAd", "rewarded-video")) return;
    ads::AdNetworkAdapter& second = advertisers[1].adNetworkAdapter();
    if (second.isRewardedVideoAvailable()) {
        second.showRewardedVideo(&AdController::CompleteMethod);
    } else if (service.isRewardedVideoAvailable()) {
        service.showRewardedVideo(&AdController::CompleteMethod);
    }
}

// Passed as the close callback for both the service's and the second advertiser's interstitials;
// it writes a log line in debug mode and does nothing else.
void AdController::InterstitialClosed() {
    if (ads::AdService::Instance().debug()) engine::Log::Line("Interstitial closed -> Resume Game ");
}

// Receives the outcome of a rewarded video from either path; the result is only logged.
void AdController::CompleteMethod(const bool completed) {
    if (ads::AdService::Instance().debug()) engine::Log::Line(std::string("Completed ") + (completed ? "True" : "False"));
}

// Guards the callers' use of advertisers[1]. With 1 entry it logs "(1 configured; two are needed)"
// and returns false; with 2 or more it returns true silently. The operation is the name to appear
// in the log, so the interstitial helper passes showVideoAd rather than its own name.
bool AdController::HasSecondEntry(const size_t entries, const char* operation, const char* list) {
    if (entries >= 2) return true;
    engine::Log::Line(std::string("Exception in AdController.") + operation + ": index 1 is out of range of the " + list +
                      " advertiser list (" + std::to_string(entries) + " configured; two are needed)");
    return false;
}
