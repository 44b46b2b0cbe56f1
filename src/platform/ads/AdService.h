// The ad mediation: one shared service for the whole run that picks a network for every ad request.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetworkAdapter.h"
#include "platform/ads/AdScreenView.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/Advertiser.h"
#include "platform/ads/AdsConfig.h"
#include "platform/engine/Engine.h"

namespace ads {

class AdPresenter;

// How to use it from the game:
//
//     auto& service = ads::AdService::Instance();
//     service.initialize();                       // only the first call in a run has an effect
//     if (service.bannerIsAvailable()) service.showBanner(ads::BannerPosition::Bottom, ads::BannerType::SmartBanner);
//     service.showInterstitial([] { /* after the card closed */ });
//     if (service.isRewardedVideoAvailable()) service.showRewardedVideo([](bool completed) { ... });
//
// Rules every caller can rely on:
// - When nothing can be shown (not initialised, no network fills, a card already on screen), a show
//   request does nothing and no callback comes. Nothing is ever left pending on the caller's side.
// - Callbacks run on the main thread at the start of the frame after the ad has closed.
// - A card on screen takes every press: neither the UI nor Input sees pointer presses, key presses or
//   look movement while it is up; the back key (Escape) skips or closes it once that is offered.
// - Cards count down in unscaled time. While a card is up game time stands still (Time::Hold): the time
//   scale reads 0, and when the card closes the scale the game had before it (or set while it was up)
//   comes back.
// - A banner stays up across scene changes until hidden. A bottom banner covers the bottom
//   kBannerHeight canvas units (full width for the smart banner, kStandardBannerWidth centred for
//   the standard one): lay controls out above it.
class AdService final : public engine::EngineService {
public:
    static constexpr float kBannerHeight = 60;
    static constexpr float kStandardBannerWidth = 468;

    AdService();
    ~AdService() override;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The shared instance of the running engine, created on first use, kept for the whole run.
    static AdService& Instance();

    // The deployment configuration, set at start-up before the first initialize (ConfigureAds does it).
    // Ignored once initialised. Without one the service initialises with no networks: a game without ads.
    void Configure(AdsConfig config);

    // Starts the configured networks. Only the first call in a run has an effect.
    void initialize();
    bool isInitialized() const { return initialized_; }

    bool bannerIsAvailable() const;
    void showBanner(BannerPosition position, BannerType type);
    void hideBanner();

    // The first interstitial advertiser with an ad available shows it.
    void showInterstitial(InterstitialClosedCallback onClosed = {});

    bool isRewardedVideoAvailable() const;
    // The first rewarded-video advertiser with a video available shows it.
    void showRewardedVideo(RewardedVideoCompletedCallback onCompleted);

    bool debug() const { return debug_; }
    void debug(bool value) { debug_ = value; }

    // The ordered advertiser lists; empty until initialised.
    const std::vector<Advertiser>& interstitialAdvertisers() const { return interstitialAdvertisers_; }
    const std::vector<Advertiser>& rewardedVideoAdvertisers() const { return rewardedVideoAdvertisers_; }

    // Deployment settings: the store page address for "RATE", the ad SDKs' units and placements.
    const AdSettings& Settings() const { return config_.settings; }

    // What is on screen now, for the renderer and the driver.
    AdScreenView OnScreen() const;

    // Runs the cards and the ad SDKs' loads in unscaled time.
    void OnFrame() override;

    // For the networks and the ad SDKs of this folder.
    AdPresenter& Presenter() { return *presenter_; }
    AdNetworkAdapter* FindNetwork(const std::string& name) const;

private:
    AdsConfig config_;
    bool initialized_ = false;
    bool debug_ = false;
    std::unique_ptr<AdPresenter> presenter_;
    std::vector<std::unique_ptr<AdNetworkAdapter>> networks_;
    std::vector<Advertiser> interstitialAdvertisers_;
    std::vector<Advertiser> rewardedVideoAdvertisers_;
    AdNetworkAdapter* bannerNetwork_ = nullptr;
};

}  // namespace ads
