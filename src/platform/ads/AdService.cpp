// The ad mediation: one shared service for the whole run that picks a network for every ad request.
#include "platform/ads/AdService.h"

#include "platform/ads/AdPresenter.h"
#include "platform/ads/HouseNetwork.h"
#include "platform/ads/TestNetwork.h"
#include "platform/engine/Time.h"

namespace ads {

// Works in two steps: Configure builds the networks around the one shared presenter, then
// initialize turns the configured names into advertiser lists and a banner network. Show requests
// walk a list in order and go to the first network that reports an ad available. OnFrame then
// drives the card on screen.
AdService::AdService() : presenter_(std::make_unique<AdPresenter>()) {}

// Defined here because the header only forward-declares AdPresenter, and unique_ptr needs the
// complete type to delete it.
AdService::~AdService() = default;

AdService& AdService::Instance() { return engine::Engine::Get().Service<AdService>(); }

void AdService::Configure(AdsConfig config) {
    // After initialize, bannerNetwork_ points into networks_, so clearing that list would leave it
    // dangling.
    if (initialized_) return;
    config_ = std::move(config);
    debug_ = config_.debug;
    networks_.clear();
    for (const NetworkConfig& network : config_.networks) {
        // The first entry with a name wins; later duplicates are dropped.
        if (FindNetwork(network.name)) continue;
        if (network.type == NetworkType::House) {
            networks_.push_back(std::make_unique<HouseNetwork>(network, *presenter_));
        } else {
            networks_.push_back(std::make_unique<TestNetwork>(network, *presenter_));
        }
    }
}

void AdService::initialize() {
    if (initialized_) return;
    initialized_ = true;
    const auto fill = [this](const std::vector<std::string>& names, std::vector<Advertiser>& list) {
        for (const std::string& name : names) {
            // A name without a configured network is skipped, and the rest keep their order.
            if (AdNetworkAdapter* network = FindNetwork(name)) list.emplace_back(*network);
        }
    };
    fill(config_.interstitialAdvertisers, interstitialAdvertisers_);
    fill(config_.rewardedVideoAdvertisers, rewardedVideoAdvertisers_);
    bannerNetwork_ = FindNetwork(config_.bannerNetwork);
}

bool AdService::bannerIsAvailable() const { return bannerNetwork_ && bannerNetwork_->bannerIsAvailable(); }

void AdService::showBanner(BannerPosition position, BannerType type) {
    // Also guards the dereference below, as bannerNetwork_ is null before initialize or for an
    // unknown name.
    if (!bannerIsAvailable()) return;
    presenter_->ShowBanner(position, type, bannerNetwork_->Name(), config_.settings.storePageUrl);
}

void AdService::hideBanner() { presenter_->HideBanner(); }

void AdService::showInterstitial(InterstitialClosedCallback onClosed) {
    for (const Advertiser& advertiser : interstitialAdvertisers_) {
        if (advertiser.adNetworkAdapter().isInterstitialAvailable()) {
            // Moving the callback inside the loop is sound only because the return follows at
            // once.
            advertiser.adNetworkAdapter().showInterstitial(std::move(onClosed));
            return;
        }
    }
}

bool AdService::isRewardedVideoAvailable() const {
    for (const Advertiser& advertiser : rewardedVideoAdvertisers_) {
        if (advertiser.adNetworkAdapter().isRewardedVideoAvailable()) return true;
    }
    return false;
}

void AdService::showRewardedVideo(RewardedVideoCompletedCallback onCompleted) {
    for (const Advertiser& advertiser : rewardedVideoAdvertisers_) {
        if (advertiser.adNetworkAdapter().isRewardedVideoAvailable()) {
            advertiser.adNetworkAdapter().showRewardedVideo(std::move(onCompleted));
            return;
        }
    }
}

AdScreenView AdService::OnScreen() const { return presenter_->View(); }

void AdService::OnFrame() {
    // Input goes before time, so a skip pressed in the frame where the countdown would run out
    // still counts as a skip.
    presenter_->TakeInput(engine::Engine::Get().CurrentInput());
    presenter_->Advance(engine::Time::unscaledDeltaTime());
}

// The pointer stays owned by networks_; null means no network has exactly this name.
AdNetworkAdapter* AdService::FindNetwork(const std::string& name) const {
    for (const auto& network : networks_) {
        if (network->Name() == name) return network.get();
    }
    return nullptr;
}

}  // namespace ads
