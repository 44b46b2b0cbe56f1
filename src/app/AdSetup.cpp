// Configures the ad mediation from the deployment file.
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "platform/ads/AdService.h"
#include "platform/ads/AdsConfigLoader.h"

namespace {

constexpr const char* kDefaultConfig = "assets/ads.json";

// The file named on the command line; else the one beside the game, else the one of the source tree.
std::string ConfigPath(const CommandLine& options) {
    if (!options.adsConfig.empty()) return options.adsConfig;
    std::error_code error;
    if (std::filesystem::exists(kDefaultConfig, error)) return kDefaultConfig;
    return std::string(EMBER_ASSETS_DIR) + "/ads.json";
}

}  // namespace

void ConfigureAds(const CommandLine& options) {
    ads::AdService::Instance().Configure(ads::AdsConfigLoader::LoadOrNoAds(ConfigPath(options)));
}
