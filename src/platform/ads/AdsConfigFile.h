// Reads the mediation configuration from its deployment file (JSON).
#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdsConfig.h"

namespace ads {

// The file looks like assets/ads.json:
//   { "debug": false,
//     "networks": { "house": { "type": "house", "rewardedSeconds": 5, "closeDelaySeconds": 1.5 },
//                   "test":  { "type": "test", "interstitialFill": true, "rewardedFill": true,
//                              "outcome": "watched", "cardSeconds": 1 } },
//     "interstitial": ["house", "test"], "rewardedVideo": ["house", "test"], "banner": "house",
//     "storePageUrl": "...", "adUnits": { "interstitial": "...", "rewarded": "...", "network": "house" },
//     "videoAds": { "placements": ["Rewarded_Android"], "network": "house" } }
// Every list entry must name a network of "networks"; anything malformed rejects the whole file.
class AdsConfigFile {
public:
    // The configuration, or nothing with the reason in `error`.
    static std::optional<AdsConfig> Parse(const std::string& text, std::string& error);
    static std::optional<AdsConfig> Load(const std::string& path, std::string& error);
};

}  // namespace ads
