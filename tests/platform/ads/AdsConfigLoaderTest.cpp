// The deployment file: what it sets, what it rejects, and that a bad one leaves a game without ads.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/ads/AdsConfigLoader.h"
#include "platform/engine/Log.h"

namespace {

using ads::AdsConfigLoader;

// Feeds the ads configuration reader literal text and real files. Parse returns either a filled
// config or an empty result with a reason in its error string, so the parsing tests check both
// outputs. LoadOrNoAds takes a path and returns a config in every case tried here: for a bad file
// it is one without networks, and a line in the shared engine log tells why.
TEST(AdsConfigLoader, ReadsNetworksListsAndSettings) {
    const std::string text = R"({
        "debug": true,
        "networks": [ { "name": "h", "type": "house", "rewardedSeconds": 3 },
                      { "name": "t", "type": "test", "rewardedFill": false, "outcome": "skipped" } ],
        "interstitialAdvertisers": ["t", "h"],
        "rewardedVideoAdvertisers": ["h"],
        "bannerNetwork": "h",
        "storePageUrl": "https://example.com/game",
        "mobileAds": { "network": "t", "interstitialAdUnitId": "i-1", "rewardedAdUnitId": "r-1" },
        "videoAds": { "network": "h", "placements": ["Rewarded_Android", "Other"] } })";
    std::string error;
    const auto config = AdsConfigLoader::Parse(text, error);
    // Stops the test on a refusal and prints the reason, since the lines below dereference the
    // result.
    ASSERT_TRUE(config) << error;
    EXPECT_TRUE(config->debug);
    ASSERT_EQ(config->networks.size(), 2u);
    EXPECT_EQ(config->networks[0].rewardedSeconds, 3.0f);
    EXPECT_EQ(config->networks[1].type, ads::NetworkType::Test);
    EXPECT_FALSE(config->networks[1].rewardedFill);
    // The "t" entry sets only its rewarded fill, so true here is the default for a key left out.
    EXPECT_TRUE(config->networks[1].interstitialFill);
    EXPECT_EQ(config->networks[1].outcome, ads::AdOutcome::Skipped);
    // The list keeps the order of the text, "t" before "h", although the networks are declared the
    // other way round.
    EXPECT_EQ(config->interstitialAdvertisers, (std::vector<std::string>{"t", "h"}));
    EXPECT_EQ(config->settings.storePageUrl, "https://example.com/game");
    EXPECT_EQ(config->settings.rewardedAdUnitId, "r-1");
    EXPECT_EQ(config->settings.mobileAdsNetwork, "t");
    EXPECT_EQ(config->settings.videoPlacements.front(), "Rewarded_Android");
}

TEST(AdsConfigLoader, RejectsMalformedFilesWithAReason) {
    // Each reason is a fragment of the expected message, so the wording around it may change
    // without breaking the test.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "one JSON object"},
        {R"({"debug": "yes"})", "\"debug\""},
        {R"({"networks": [{"type": "house"}]})", "\"name\""},
        {R"({"networks": [{"name": "a", "type": "other"}]})", "\"type\""},
        {R"({"networks": [{"name": "a", "type": "house"}, {"name": "a", "type": "test"}]})", "twice"},
        {R"({"networks": [{"name": "a", "type": "test", "outcome": "maybe"}]})", "\"outcome\""},
        {R"({"networks": [{"name": "a", "type": "house", "rewardedSeconds": -1}]})", "seconds"},
        {R"({"interstitialAdvertisers": ["nobody"]})", "unknown network"},
        {R"({"rewardedVideoAdvertisers": "house"})", "list of network names"},
        {R"({"mobileAds": {"network": "nobody"}})", "unknown network"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(AdsConfigLoader::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(AdsConfigLoader, TheShippedFileIsTheDefaultConfiguration) {
    const ads::AdsConfig shipped = AdsConfigLoader::LoadOrNoAds(std::string(EMBER_SOURCE_DIR) + "/assets/ads.json");
    const ads::AdsConfig builtIn = ads::AdsConfig::Default();
    EXPECT_FALSE(shipped.debug);
    // Must hold before the two entries are indexed; a shorter list would be read past its end.
    ASSERT_EQ(shipped.networks.size(), 2u);
    EXPECT_EQ(shipped.networks[0].type, ads::NetworkType::House);
    EXPECT_EQ(shipped.networks[1].type, ads::NetworkType::Test);
    EXPECT_EQ(shipped.interstitialAdvertisers, builtIn.interstitialAdvertisers);
    EXPECT_EQ(shipped.rewardedVideoAdvertisers, builtIn.rewardedVideoAdvertisers);
    EXPECT_EQ(shipped.bannerNetwork, builtIn.bannerNetwork);
    EXPECT_EQ(shipped.settings.storePageUrl, builtIn.settings.storePageUrl);
    EXPECT_EQ(shipped.settings.interstitialAdUnitId, builtIn.settings.interstitialAdUnitId);
    EXPECT_EQ(shipped.settings.rewardedAdUnitId, builtIn.settings.rewardedAdUnitId);
    EXPECT_EQ(shipped.settings.videoPlacements, builtIn.settings.videoPlacements);
}

TEST(AdsConfigLoader, AMissingOrBrokenFileGivesOneLogLineAndNoAds) {
    engine::Log::EchoToStderr(false);
    const auto broken = std::filesystem::temp_directory_path() / "ember-ads-broken.json";
    // The text stops inside the array, so it cannot parse. The unnamed stream closes at the end of
    // this statement, which puts the bytes on disk before the loop reads them.
    std::ofstream(broken) << R"({"networks": [)";
    // The second path is a sibling that this test does not create, which gives the missing-file
    // case.
    for (const std::string& path : {broken.string(), (broken.parent_path() / "ember-ads-none.json").string()}) {
        // Cleared on each pass, so the single line counted below belongs to this path.
        engine::Log::Clear();
        const ads::AdsConfig config = AdsConfigLoader::LoadOrNoAds(path);
        EXPECT_TRUE(config.networks.empty());
        EXPECT_TRUE(config.interstitialAdvertisers.empty());
        ASSERT_EQ(engine::Log::Lines().size(), 1u) << path;
        EXPECT_NE(engine::Log::Lines()[0].text.find("without ads"), std::string::npos);
    }
    std::filesystem::remove(broken);
    // The echo switch is shared by the whole process, so it is turned back on for the tests that
    // follow.
    engine::Log::EchoToStderr(true);
}

}  // namespace
