// The ad mediation: one shared service for the whole run that picks a network for every ad request.
#include "platform/ads/AdService.h"

#include "platform/ads/AdPresenter.h"
#include "platform/ads/HouseNetwork.h"
#include "platform/ads/TestNetwork.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace ads {
namespace {

constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 800;

engine::Rect BannerRect(const BannerPosition position, const BannerType type) {
    const float width = type == BannerType::SmartBanner ? kReferenceWidth : AdService::kStandardBannerWidth;
    const float x = (kReferenceWidth - width) / 2;
    const float y = position == BannerPosition::Top ? 0 : kReferenceHeight - AdService::kBannerHeight;
    return {x, y, width, AdService::kBannerHeight};
}

}  // namespace

AdService::AdService() : presenter_(std::make_unique<AdPresenter>()) {}

AdService::~AdService() = default;

AdService& AdService::Instance() {
    return engine::Engine::Get().Service<AdService>();
}

void AdService::Configure(AdsConfig config) {
    if (initialized_) return;
    config_ = std::move(config);
    configured_ = true;
}

void AdService::initialize() {
    if (initialized_) return;
    initialized_ = true;
    debug_ = config_.debug;
    for (const NetworkConfig& network : config_.networks) {
        if (network.type == NetworkType::House) {
            networks_.push_back(std::make_unique<HouseNetwork>(network, *presenter_));
        } else {
            networks_.push_back(std::make_unique<TestNetwork>(network, *presenter_));
        }
    }
    const auto fill = [this](const std::vector<std::string>& names, std::vector<Advertiser>& list) {
        for (const std::string& name : names) {
            if (AdNetworkAdapter* network = FindNetwork(name)) {
                list.emplace_back(*network);
            } else {
                engine::Log::Line("Ads: the advertiser list names an unknown network '" + name + "'; it is left out");
            }
        }
    };
    fill(config_.interstitialAdvertisers, interstitialAdvertisers_);
    fill(config_.rewardedVideoAdvertisers, rewardedVideoAdvertisers_);
    bannerNetwork_ = config_.bannerNetwork.empty() ? nullptr : FindNetwork(config_.bannerNetwork);
}

bool AdService::bannerIsAvailable() const {
    return initialized_ && bannerNetwork_ && bannerNetwork_->bannerIsAvailable();
}

void AdService::showBanner(const BannerPosition position, const BannerType type) {
    if (!bannerIsAvailable()) return;
    banner_ = BannerView{position, type, BannerRect(position, type), bannerNetwork_->Name()};
}

void AdService::hideBanner() {
    banner_.reset();
}

void AdService::showInterstitial(InterstitialClosedCallback onClosed) {
    for (const Advertiser& advertiser : interstitialAdvertisers_) {
        AdNetworkAdapter& network = advertiser.adNetworkAdapter();
        if (!network.isInterstitialAvailable()) continue;
        network.showInterstitial(std::move(onClosed));
        return;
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
        AdNetworkAdapter& network = advertiser.adNetworkAdapter();
        if (!network.isRewardedVideoAvailable()) continue;
        network.showRewardedVideo(std::move(onCompleted));
        return;
    }
}

AdScreenView AdService::OnScreen() const {
    return AdScreenView{banner_, presenter_->View()};
}

void AdService::OnFrame() {
    presenter_->Advance(engine::Time::unscaledDeltaTime());
}

AdNetworkAdapter* AdService::FindNetwork(const std::string& name) const {
    for (const auto& network : networks_) {
        if (network->Name() == name) return network.get();
    }
    return nullptr;
}

}  // namespace ads
