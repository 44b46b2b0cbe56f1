// The mediation's deployment configuration: networks, the two advertiser lists, ad units, store page.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace ads {

enum class NetworkType { House, Test };

// One configured network. The house network fills every request; the test network fills and ends
// its ads as configured here.
struct NetworkConfig {
    std::string name;
    NetworkType type = NetworkType::House;
    bool bannerFill = true;
    bool interstitialFill = true;
    bool rewardedFill = true;
    AdOutcome outcome = AdOutcome::Watched;
    // House: the rewarded countdown and the delay before an interstitial's close control appears.
    // Test: how long its cards stay up before they end by themselves.
    std::optional<float> rewardedSeconds;
    std::optional<float> closeDelaySeconds;
    std::optional<float> testCardSeconds;
};

// Settings that other parts of the game read (AdService::Settings()).
struct AdSettings {
    // Opened by the main menu's "RATE".
    std::string storePageUrl;
    // Units of the mobile ad SDK and the network that serves them.
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string mobileAdsNetwork;
    // Placements of the video-ad SDK (the first is its default one) and their network.
    std::vector<std::string> videoPlacements;
    std::string videoAdsNetwork;
};

struct AdsConfig {
    bool debug = false;
    std::vector<NetworkConfig> networks;
    // Network names in order of preference.
    std::vector<std::string> interstitialAdvertisers;
    std::vector<std::string> rewardedVideoAdvertisers;
    std::string bannerNetwork;
    AdSettings settings;

    // The configuration the game ships with (assets/ads.json holds the same): house first, test second.
    static AdsConfig Default();
    // A configuration without networks: the game runs without ads.
    static AdsConfig NoAds() { return {}; }
};

}  // namespace ads
