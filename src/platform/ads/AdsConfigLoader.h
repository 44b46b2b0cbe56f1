// Reads the mediation configuration, a JSON deployment file; a bad file never stops the game.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/ads/AdsConfig.h"

namespace ads {

// The file (assets/ads.json is the shipped one):
//   { "debug": false,
//     "networks": [ { "name": "house", "type": "house", "rewardedSeconds": 5, "closeDelaySeconds": 1.5 },
//                   { "name": "test", "type": "test", "bannerFill": true, "interstitialFill": true,
//                     "rewardedFill": true, "outcome": "watched" | "skipped", "cardSeconds": 1 } ],
//     "interstitialAdvertisers": ["house", "test"], "rewardedVideoAdvertisers": ["house", "test"],
//     "bannerNetwork": "house", "storePageUrl": "https://...",
//     "mobileAds": { "network": "house", "interstitialAdUnitId": "...", "rewardedAdUnitId": "..." },
//     "videoAds": { "network": "house", "placements": ["Rewarded_Android"] } }
// Every key may be left out. Names in the lists must be networks of "networks"; the game's ad controller
// addresses the second entry of each list, so ship at least two. Any broken rule rejects the whole file.
class AdsConfigLoader {
public:
    // The shipped file is a few hundred bytes; anything near this is not a configuration.
    static constexpr size_t kMaxConfigBytes = 256 * 1024;

    // The configuration in the text, or nothing with the reason in error.
    static std::optional<AdsConfig> Parse(const std::string& text, std::string& error);
    // The configuration in the file; when it is missing or malformed, one log line and no ads.
    static AdsConfig LoadOrNoAds(const std::string& path);
};

}  // namespace ads
