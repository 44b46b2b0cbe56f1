// Reads the mediation configuration, a JSON deployment file; a bad file never stops the game.
#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdsConfig.h"

namespace ads {

class AdsConfigLoader {
public:
    // The configuration in the text, or nothing with the reason in error.
    static std::optional<AdsConfig> Parse(const std::string& text, std::string& error);
    // The configuration in the file; when it is missing or malformed, one log line and no ads.
    static AdsConfig LoadOrNoAds(const std::string& path);
};

}  // namespace ads
