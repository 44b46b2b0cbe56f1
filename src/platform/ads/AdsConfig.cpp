// The configuration the game ships with; assets/ads.json holds the same.
#include "platform/ads/AdsConfig.h"

namespace ads {

// Builds the shipped setup in code, with two networks that the lists and settings refer to by
// name. AdService matches names exactly, so renaming a network means changing every reference with
// it.
AdsConfig AdsConfig::Default() {
    AdsConfig config;
    config.debug = false;
    NetworkConfig house;
    house.name = "house";
    house.type = NetworkType::House;
    NetworkConfig test;
    test.name = "test";
    test.type = NetworkType::Test;
    config.networks = {house, test};
    // Order is preference: "test" is asked only when "house" has no ad available.
    config.interstitialAdvertisers = {"house", "test"};
    config.rewardedVideoAdvertisers = {"house", "test"};
    config.bannerNetwork = "house";
    config.settings.storePageUrl = "https://emberfront.example.com/store";
    config.settings.interstitialAdUnitId = "house-interstitial-1";
    config.settings.rewardedAdUnitId = "house-rewarded-test";
    config.settings.mobileAdsNetwork = "house";
    config.settings.videoPlacements = {"Rewarded_Android"};
    config.settings.videoAdsNetwork = "house";
    return config;
}

}  // namespace ads
