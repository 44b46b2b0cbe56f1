// Reads the mediation configuration, a JSON deployment file; a bad file never stops the game.
#include "platform/ads/AdsConfigLoader.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/FileRead.h"
#include "platform/engine/Log.h"

namespace ads {
namespace {

using nlohmann::json;

// Reading stops at the first rule broken; the message says which.
struct ConfigError {
    // The full text for the log, with the place in the file already in front. The struct does not
    // derive from std::exception, so Parse needs a catch of its own for it.
    std::string message;
};

// Lets the library do the conversion and turns its exception into a ConfigError that names the
// place and the key. A missing key gives the fallback, but a present null is a wrong type for the
// texts, flags and lists read here. For a list of texts, a single number among the elements fails
// the whole key.
template <class T>
T Read(const json& object, const char* key, T fallback, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    try {
        return it->template get<T>();
    } catch (const json::exception&) {
        throw ConfigError{where + "\"" + key + "\" has the wrong type"};
    }
}

// Returns nullopt for a missing key so that the network can apply its own default, while a
// configured 0 stays 0.
std::optional<float> ReadSeconds(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    // The type is tested first so that get<double> does not throw the library's error in place of
    // this message. The limits themselves are accepted: 3600 passes, 3601 does not.
    if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 3600) {
        throw ConfigError{where + "\"" + key + "\" must be a number of seconds from 0 to 3600"};
    }
    return it->get<float>();
}

// Messages locate the entry by its zero-based position, because its name may be the very thing
// that is missing. The second entry without a name gives: networks[1]: needs a "name".
NetworkConfig ReadNetwork(const json& entry, size_t index) {
    const std::string where = "networks[" + std::to_string(index) + "]: ";
    if (!entry.is_object()) throw ConfigError{where + "must be an object"};
    NetworkConfig network;
    // A missing name and an empty one both come out as "" and are rejected next. This matters
    // because an empty name elsewhere in the file means "no network".
    network.name = Read<std::string>(entry, "name", "", where);
    if (network.name.empty()) throw ConfigError{where + "needs a \"name\""};
    // A missing type becomes "", which fits neither branch, so the key is required in practice.
    const std::string type = Read<std::string>(entry, "type", "", where);
    if (type == "house") {
        network.type = NetworkType::House;
    } else if (type == "test") {
        network.type = NetworkType::Test;
    } else {
        throw ConfigError{where + "\"type\" must be \"house\" or \"test\""};
    }
    // The three fill flags default to true here, so a network has ads of a kind unless the file
    // turns it off.
    network.bannerFill = Read<bool>(entry, "bannerFill", true, where);
    network.interstitialFill = Read<bool>(entry, "interstitialFill", true, where);
    network.rewardedFill = Read<bool>(entry, "rewardedFill", true, where);
    const std::string outcome = Read<std::string>(entry, "outcome", "watched", where);
    if (outcome == "watched") {
        network.outcome = AdOutcome::Watched;
    } else if (outcome == "skipped") {
        network.outcome = AdOutcome::Skipped;
    } else {
        throw ConfigError{where + "\"outcome\" must be \"watched\" or \"skipped\""};
    }
    network.rewardedSeconds = ReadSeconds(entry, "rewardedSeconds", where);
    network.closeDelaySeconds = ReadSeconds(entry, "closeDelaySeconds", where);
    network.testCardSeconds = ReadSeconds(entry, "cardSeconds", where);
    return network;
}

// Order and repeated names are kept as written. The known set must already hold every network,
// since each name is checked as it is read and the first unknown one ends the reading.
std::vector<std::string> ReadNames(const json& root, const char* key, const std::set<std::string>& known) {
    std::vector<std::string> names;
    const auto it = root.find(key);
    if (it == root.end()) return names;
    if (!it->is_array()) throw ConfigError{std::string("\"") + key + "\" must be a list of network names"};
    for (const json& name : *it) {
        if (!name.is_string()) throw ConfigError{std::string("\"") + key + "\" must be a list of network names"};
        const std::string value = name.get<std::string>();
        if (!known.contains(value)) throw ConfigError{std::string("\"") + key + "\" names an unknown network \"" + value + "\""};
        names.push_back(value);
    }
    return names;
}

// An empty result means that no network is chosen and is let through without a lookup.
std::string ReadNetworkName(const json& object, const char* key, const std::set<std::string>& known, const std::string& where) {
    const std::string name = Read<std::string>(object, key, "", where);
    if (!name.empty() && !known.contains(name)) throw ConfigError{where + "\"" + key + "\" names an unknown network \"" + name + "\""};
    return name;
}

// Collects the names in known while reading the networks, then uses that set to check each later
// reference. The networks therefore have to come first.
AdsConfig ReadConfig(const json& root) {
    if (!root.is_object()) throw ConfigError{"the file must hold one JSON object"};
    AdsConfig config;
    config.debug = Read<bool>(root, "debug", false, "");
    std::set<std::string> known;
    // value() throws on anything but an object, which the check at the top rules out. A missing
    // key gives an empty list, while a present null is returned as null and fails the array test.
    const json networks = root.value("networks", json::array());
    if (!networks.is_array()) throw ConfigError{"\"networks\" must be a list"};
    for (size_t i = 0; i < networks.size(); ++i) {
        NetworkConfig network = ReadNetwork(networks[i], i);
        // insert reports false when the name is already there. Names must be unique because the
        // lists and settings refer to networks by name alone. This has to run before the network
        // is moved into the config.
        if (!known.insert(network.name).second) throw ConfigError{"the network \"" + network.name + "\" is listed twice"};
        config.networks.push_back(std::move(network));
    }
    config.interstitialAdvertisers = ReadNames(root, "interstitialAdvertisers", known);
    config.rewardedVideoAdvertisers = ReadNames(root, "rewardedVideoAdvertisers", known);
    config.bannerNetwork = ReadNetworkName(root, "bannerNetwork", known, "");
    config.settings.storePageUrl = Read<std::string>(root, "storePageUrl", "", "");

    // An empty object stands in for a missing section, so the reads below need no special case and
    // give empty texts. The "videoAds" section is handled the same way.
    const json mobile = root.value("mobileAds", json::object());
    if (!mobile.is_object()) throw ConfigError{"\"mobileAds\" must be an object"};
    config.settings.mobileAdsNetwork = ReadNetworkName(mobile, "network", known, "mobileAds: ");
    config.settings.interstitialAdUnitId = Read<std::string>(mobile, "interstitialAdUnitId", "", "mobileAds: ");
    config.settings.rewardedAdUnitId = Read<std::string>(mobile, "rewardedAdUnitId", "", "mobileAds: ");

    const json video = root.value("videoAds", json::object());
    if (!video.is_object()) throw ConfigError{"\"videoAds\" must be an object"};
    config.settings.videoAdsNetwork = ReadNetworkName(video, "network", known, "videoAds: ");
    config.settings.videoPlacements = Read<std::vector<std::string>>(video, "placements", {}, "videoAds: ");
    return config;
}

}  // namespace

// The order of the handlers matters: parse_error derives from json::exception, so the general
// handler must come after it or syntax errors would lose their "not valid JSON" text.
std::optional<AdsConfig> AdsConfigLoader::Parse(const std::string& text, std::string& error) {
    try {
        return ReadConfig(json::parse(text));
    } catch (const json::parse_error& parseError) {
        error = std::string("not valid JSON (") + parseError.what() + ")";
    } catch (const ConfigError& configError) {
        error = configError.message;
    } catch (const json::exception& other) {
        error = other.what();
    }
    return std::nullopt;
}

// Both failures end in the same NoAds configuration, so the caller needs no error handling. The
// two log texts tell a file that could not be read from one that was read but rejected.
AdsConfig AdsConfigLoader::LoadOrNoAds(const std::string& path) {
    std::string error;
    const auto text = engine::ReadSmallFile(path, kMaxConfigBytes, error);
    if (!text) {
        engine::Log::Line("Ads: no usable ad configuration at " + path + " (" + error + "); the game runs without ads");
        return AdsConfig::NoAds();
    }
    // The explicit move is needed because *config is not itself a local variable, and returning it
    // plainly would copy the lists.
    if (auto config = Parse(*text, error)) return std::move(*config);
    engine::Log::Line("Ads: the ad configuration " + path + " is unusable: " + error + "; the game runs without ads");
    return AdsConfig::NoAds();
}

}  // namespace ads
