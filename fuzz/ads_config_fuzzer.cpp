// Fuzz target: any bytes as the ad mediation configuration. Parsing gives a configuration or a reason,
// never a crash or an escaped exception, and what it accepts keeps the rules the ad service relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/ads/AdsConfigLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > ads::AdsConfigLoader::kMaxConfigBytes) return 0;
    std::string error;
    const auto config = ads::AdsConfigLoader::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!config) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::set<std::string> names;
    for (const auto& network : config->networks) {
        if (network.name.empty() || !names.insert(network.name).second) std::abort();
    }
    for (const auto& listed : config->interstitialAdvertisers) {
        if (!names.contains(listed)) std::abort();
    }
    for (const auto& listed : config->rewardedVideoAdvertisers) {
        if (!names.contains(listed)) std::abort();
    }
    return 0;
}
