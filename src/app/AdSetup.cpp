// Configures the ad mediation from the deployment file.
#include "app/AssetLocation.h"
#include "app/CommandLine.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdsConfigLoader.h"

void ConfigureAds(const CommandLine& options) {
    ads::AdService::Instance().Configure(ads::AdsConfigLoader::LoadOrNoAds(FindAdsConfig(options)));
}
