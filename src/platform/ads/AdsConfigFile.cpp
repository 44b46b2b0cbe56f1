// Reads the mediation configuration from its deployment file (JSON).
#include "platform/ads/AdsConfigFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace ads {
namespace {

using nlohmann::json;

// A malformed entry: the message says which one and what it should be.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The contains check has to come first, because indexing a const json object with an absent key is
// undefined behaviour. A key that is present with null counts as present and is rejected, so the
// fallback applies only to a key left out. The where text is put in front of the message and is
// empty for root keys.
bool OptionalBool(const json& object, const char* key, const std::string& where, bool fallback) {
    if (!object.contains(key)) return fallback;
    if (!object[key].is_boolean()) throw Malformed(where + "\"" + key + "\" must be true or false");
    return object[key].get<bool>();
}

// An absent key gives nullopt rather than 0, so a network can tell "not configured" from a
// configured zero. With "closeDelaySeconds": 0 the house network's value_or keeps 0, while leaving
// the key out gives its default of 1.5.
std::optional<float> OptionalSeconds(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) return std::nullopt;
    const json& value = object[key];
    // The type test must stay in front, since get<double> on a text would throw the library's own
    // error without the network name. Both bounds are allowed: 0 and 3600 pass, -0.5 and 3600.5
    // are rejected.
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 3600) {
        throw Malformed(where + "\"" + key + "\" must be a number of seconds from 0 to 3600");
    }
    return value.get<float>();
}

// An explicit empty text is accepted, so for callers whose fallback is "" it means the same as a
// missing key.
std::string OptionalText(const json& object, const char* key, const std::string& where, std::string fallback) {
    if (!object.contains(key)) return fallback;
    if (!object[key].is_string()) throw Malformed(where + "\"" + key + "\" must be a text");
    return object[key].get<std::string>();
}

// The pointer refers into the parsed document and is valid only while that document lives; Parse
// keeps root alive for the whole of Read. Null means the section was left out, and callers then
// keep the defaults.
const json* OptionalObject(const json& object, const char* key) {
    if (!object.contains(key)) return nullptr;
    if (!object[key].is_object()) throw Malformed(std::string("\"") + key + "\" must be an object");
    return &object[key];
}

// The name is the entry's key in the "networks" object, so it comes from the caller and not from
// the entry. It also goes into the where prefix, giving messages such as: network "house": "type"
// must be "house" or "test".
NetworkConfig ReadNetwork(const std::string& name, const json& entry) {
    const std::string where = "network \"" + name + "\": ";
    if (!entry.is_object()) throw Malformed(where + "must be an object");
    NetworkConfig network;
    network.name = name;
    // The empty fallback matches neither branch below, so a missing type ends in the same error as
    // an unknown one. This makes "type" the one key an entry must have.
    const std::string type = OptionalText(entry, "type", where, "");
    if (type == "house") {
        network.type = NetworkType::House;
    } else if (type == "test") {
        network.type = NetworkType::Test;
    } else {
        throw Malformed(where + "\"type\" must be \"house\" or \"test\"");
    }
    // The fallback is the value the new NetworkConfig already holds, so a key left out leaves the
    // struct's own default in place.
    network.bannerFill = OptionalBool(entry, "bannerFill", where, network.bannerFill);
    network.interstitialFill = OptionalBool(entry, "interstitialFill", where, network.interstitialFill);
    network.rewardedFill = OptionalBool(entry, "rewardedFill", where, network.rewardedFill);
    // Leaving the key out means "watched"; an explicit empty text is not the same and is rejected
    // below.
    const std::string outcome = OptionalText(entry, "outcome", where, "watched");
    if (outcome == "watched") {
        network.outcome = AdOutcome::Watched;
    } else if (outcome == "skipped") {
        network.outcome = AdOutcome::Skipped;
    } else {
        throw Malformed(where + "\"outcome\" must be \"watched\" or \"skipped\"");
    }
    network.rewardedSeconds = OptionalSeconds(entry, "rewardedSeconds", where);
    network.closeDelaySeconds = OptionalSeconds(entry, "closeDelaySeconds", where);
    // The key in the file is "cardSeconds", although the field is called testCardSeconds.
    network.testCardSeconds = OptionalSeconds(entry, "cardSeconds", where);
    return network;
}

// An exact, case-sensitive search through the networks read so far, so it gives right answers only
// once config.networks is complete.
bool Defined(const AdsConfig& config, const std::string& name) {
    return std::any_of(config.networks.begin(), config.networks.end(),
                       [&](const NetworkConfig& network) { return network.name == name; });
}

// Keeps the order of the file and any repeated names. A missing key gives an empty list, but one
// bad entry throws and so rejects the whole configuration, not just that entry.
std::vector<std::string> ReadList(const json& root, const char* key, const AdsConfig& config) {
    std::vector<std::string> names;
    if (!root.contains(key)) return names;
    const json& list = root[key];
    if (!list.is_array()) throw Malformed(std::string("\"") + key + "\" must be a list of network names");
    for (const json& entry : list) {
        if (!entry.is_string()) throw Malformed(std::string("\"") + key + "\" must be a list of network names");
        const std::string name = entry.get<std::string>();
        if (!Defined(config, name)) throw Malformed(std::string("\"") + key + "\" names an unknown network \"" + name + "\"");
        names.push_back(name);
    }
    return names;
}

// An empty name, whether written out or coming from the fallback, means that no network is chosen
// and skips the lookup. Only a non-empty name must be defined.
std::string ReadNetworkName(const json& object, const char* key, const std::string& where, const AdsConfig& config,
                            std::string fallback) {
    std::string name = OptionalText(object, key, where, std::move(fallback));
    if (!name.empty() && !Defined(config, name)) throw Malformed(where + "\"" + key + "\" names an unknown network \"" + name + "\"");
    return name;
}

// The networks must be read before the lists and the single network names, because those are
// checked against config.networks. If the order were changed, a valid name would be reported as
// unknown.
AdsConfig Read(const json& root) {
    if (!root.is_object()) throw Malformed("the file must hold one JSON object");
    AdsConfig config;
    config.debug = OptionalBool(root, "debug", "", false);
    if (const json* networks = OptionalObject(root, "networks")) {
        // The library's default object type sorts its keys, so networks are added in name order
        // and not in file order: "test" written before "house" still ends up after it. The
        // advertiser lists are arrays and keep their own order.
        for (const auto& [name, entry] : networks->items()) config.networks.push_back(ReadNetwork(name, entry));
    }
    config.interstitialAdvertisers = ReadList(root, "interstitial", config);
    config.rewardedVideoAdvertisers = ReadList(root, "rewardedVideo", config);
    config.bannerNetwork = ReadNetworkName(root, "banner", "", config, "");
    config.settings.storePageUrl = OptionalText(root, "storePageUrl", "", "");
    if (const json* units = OptionalObject(root, "adUnits")) {
        config.settings.interstitialAdUnitId = OptionalText(*units, "interstitial", "adUnits: ", "");
        config.settings.rewardedAdUnitId = OptionalText(*units, "rewarded", "adUnits: ", "");
        config.settings.mobileAdsNetwork = ReadNetworkName(*units, "network", "adUnits: ", config, "");
    }
    if (const json* video = OptionalObject(root, "videoAds")) {
        // Guards the const indexing on the next line. Without the key the placements stay empty,
        // and no placement of the video SDK can then be served.
        if (video->contains("placements")) {
            const json& placements = (*video)["placements"];
            if (!placements.is_array()) throw Malformed("videoAds: \"placements\" must be a list of texts");
            for (const json& placement : placements) {
                if (!placement.is_string()) throw Malformed("videoAds: \"placements\" must be a list of texts");
                config.settings.videoPlacements.push_back(placement.get<std::string>());
            }
        }
        config.settings.videoAdsNetwork = ReadNetworkName(*video, "network", "videoAds: ", config, "");
    }
    return config;
}

}  // namespace

// Turns the exceptions of the readers above into a return value, so neither kind leaves this
// method. The error text is written only on failure.
std::optional<AdsConfig> AdsConfigFile::Parse(const std::string& text, std::string& error) {
    // The false argument turns off parse exceptions; bad syntax gives a discarded value instead.
    // It must be tested before Read, which would otherwise report it as a missing JSON object.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    try {
        return Read(root);
    } catch (const Malformed& malformed) {
        error = malformed.what();
    } catch (const json::exception& problem) {
        error = problem.what();
    }
    return std::nullopt;
}

// Binary mode hands the bytes to the parser without newline translation. An empty file opens
// normally, gives an empty text and is then reported by Parse as invalid JSON, not as unreadable.
std::optional<AdsConfig> AdsConfigFile::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

}  // namespace ads
