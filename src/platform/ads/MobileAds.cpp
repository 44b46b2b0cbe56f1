// The mobile ad SDK, served by the locally configured networks.
#include "platform/ads/MobileAds.h"

#include "platform/ads/AdService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"

namespace ads {
namespace {

// The shared pointer is taken by value so that the coroutine itself keeps the ad alive during the
// wait. Whether the load fills was decided when it started, not when the wait ends.
template <class Ad>
engine::Routine FinishLoad(std::shared_ptr<Ad> ad, bool fills) {
    co_await engine::WaitForSecondsRealtime{MobileAd::kLoadSeconds};
    ad->FinishLoading(fills);
}

// A template because each kind of ad declares its events with its own type as the sender.
template <class Ad>
void RaiseLoadResult(Ad& ad, bool filled) {
    if (filled) {
        ad.OnAdLoaded.Raise(ad, EventArgs{});
    } else {
        ad.OnAdFailedToLoad.Raise(ad, AdFailedToLoadEventArgs{"No fill"});
    }
}

}  // namespace

// The status is worked out during this call and copied into the posted callback, so later changes
// would not show in it. It is ready only if the configured network is found.
void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onInitialized) {
    const AdService& service = AdService::Instance();
    InitializationStatus status;
    status.network = service.Settings().mobileAdsNetwork;
    status.ready = service.FindNetwork(status.network) != nullptr;
    if (!onInitialized) return;
    engine::Engine::Get().MainThread().Post([onInitialized = std::move(onInitialized), status] { onInitialized(status); });
}

AdNetworkAdapter* MobileAd::ServingNetwork(const std::string& adUnitId, bool rewarded) {
    const AdService& service = AdService::Instance();
    const AdSettings& settings = service.Settings();
    const std::string& unit = rewarded ? settings.rewardedAdUnitId : settings.interstitialAdUnitId;
    // The empty test keeps an unconfigured unit from matching an ad that was created with an empty
    // id.
    if (unit.empty() || adUnitId != unit) return nullptr;
    AdNetworkAdapter* network = service.FindNetwork(settings.mobileAdsNetwork);
    // Asks whether the network has ads of this kind at all, not whether one can show now; Show
    // tests that separately.
    if (!network || !network->fills(rewarded ? AdKind::RewardedVideo : AdKind::Interstitial)) return nullptr;
    return network;
}

// A filled load blocks further loads for good, even after the ad was shown. A failed one leaves
// both flags false, so LoadAd may be called again on the same ad.
bool MobileAd::BeginLoad() {
    if (loading_ || loaded_) return false;
    loading_ = true;
    return true;
}

void MobileAd::EndLoad(bool filled) {
    loading_ = false;
    loaded_ = filled;
}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
    return std::make_shared<InterstitialAd>(std::move(adUnitId));
}

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
    if (!BeginLoad()) return;
    // shared_from_this needs an ad already held by a shared_ptr, as Create makes it; on any other
    // it throws.
    engine::Engine::Get().StartDetached(FinishLoad(shared_from_this(), ServingNetwork(adUnitId_, false) != nullptr));
}

void InterstitialAd::FinishLoading(bool filled) {
    // The state must change before the event is raised. A loaded handler can then call Show at
    // once, and a failed handler can start a new load.
    EndLoad(filled);
    RaiseLoadResult(*this, filled);
}

void InterstitialAd::Show() {
    if (!IsLoaded()) return;
    AdNetworkAdapter* network = ServingNetwork(adUnitId_, false);
    // Returning before shown_ is set leaves the ad loaded, so a Show that met another card on
    // screen can be tried again later.
    if (!network || !network->isInterstitialAvailable()) return;
    // Set before the event, so an opening handler that calls Show again is stopped by IsLoaded.
    shown_ = true;
    OnAdOpening.Raise(*this, EventArgs{});
    // Holding self keeps the ad and its handlers alive until the network lets go of the callback.
    network->showInterstitial([self = shared_from_this()] { self->OnAdClosed.Raise(*self, EventArgs{}); });
}

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
    return std::make_shared<RewardedAd>(std::move(adUnitId));
}

void RewardedAd::LoadAd(const AdRequest& /*request*/) {
    if (!BeginLoad()) return;
    engine::Engine::Get().StartDetached(FinishLoad(shared_from_this(), ServingNetwork(adUnitId_, true) != nullptr));
}

void RewardedAd::FinishLoading(bool filled) {
    EndLoad(filled);
    RaiseLoadResult(*this, filled);
}

void RewardedAd::Show() {
    if (!IsLoaded()) return;
    // The network is looked up again, as the load passed on only a yes or no and kept no adapter.
    AdNetworkAdapter* network = ServingNetwork(adUnitId_, true);
    if (!network || !network->isRewardedVideoAvailable()) return;
    shown_ = true;
    OnAdOpening.Raise(*this, EventArgs{});
    network->showRewardedVideo([self = shared_from_this()](bool watched) {
        // The reward is raised first so that a closed handler can already rely on it. A skipped
        // video raises only the closed event.
        if (watched) self->OnUserEarnedReward.Raise(*self, Reward{"reward", 1});
        self->OnAdClosed.Raise(*self, EventArgs{});
    });
}

}  // namespace ads
