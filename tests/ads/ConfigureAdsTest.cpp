// Start-up configuration: the shipped file by default, the one on the command line when given.
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "platform/ads/AdFixture.h"

// Declared by hand, so it must match the definition the test links with; a change to the
// parameters on one side alone fails at link time.
void ConfigureAds(const CommandLine& options);

namespace {

TEST_F(AdFixture, StartUpReadsTheShippedConfigurationByDefault) {
    ConfigureAds(CommandLine{});
    // No scene or controller is loaded in these tests, so the service is initialised directly.
    Service().initialize();
    ASSERT_EQ(Service().interstitialAdvertisers().size(), 2u);
    EXPECT_EQ(Service().interstitialAdvertisers()[0].Name(), "house");
    EXPECT_FALSE(Service().debug());
    EXPECT_FALSE(Service().Settings().storePageUrl.empty());
}

TEST_F(AdFixture, AConfigurationNamedOnTheCommandLineIsUsedAndABrokenOneMeansNoAds) {
    const auto path = std::filesystem::temp_directory_path() / "ember-ads-option.json";
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before ConfigureAds reads it.
    std::ofstream(path) << R"({"debug": true, "networks": [{"name": "only", "type": "test"}],
                               "interstitialAdvertisers": ["only"], "bannerNetwork": "only"})";
    CommandLine options;
    options.adsConfig = path.string();
    ConfigureAds(options);
    Service().initialize();
    EXPECT_TRUE(Service().debug());
    ASSERT_EQ(Service().interstitialAdvertisers().size(), 1u);
    EXPECT_EQ(Service().interstitialAdvertisers()[0].Name(), "only");

    engine.reset();
    engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
    // Cleared after the new engine is up, so the count of one below covers only the configuration
    // and initialisation that follow.
    engine::Log::Clear();
    // Opening the stream again truncates the file, so nothing of the valid configuration remains.
    std::ofstream(path) << "{ not json";
    ConfigureAds(options);
    Service().initialize();
    EXPECT_TRUE(Service().interstitialAdvertisers().empty());
    EXPECT_FALSE(Service().bannerIsAvailable());
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    std::filesystem::remove(path);
}

}  // namespace
