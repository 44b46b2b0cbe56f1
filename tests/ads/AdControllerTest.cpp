// AdController: the banner per scene, the second-network preferences and their fallbacks, the log lines.
#include "ads/AdController.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/AdFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

class AdControllerTest : public AdFixture {
protected:
    // Loads a scene carrying a controller and runs its start.
    AdController& Enter(const std::string& sceneName) {
        engine::Scene& scene = LoadScene(sceneName, [](engine::Scene& s) { s.CreateObject("AdController").AddComponent<AdController>(); });
        Frames(1);
        return *scene.FindObjectOfType<AdController>();
    }

    // Ends the card on screen by skipping or closing it, and delivers its callback.
    void EndCard() {
        // Lets the card run for three seconds, then presses skip if the card offers it and close
        // otherwise. With no card up nothing is pressed, so a test that depends on a card has to
        // assert it first.
        RunSeconds(3);
        if (const auto card = Card()) PressAt(card->skipOffered ? card->skipRect : card->closeRect);
        Frames(1);
    }
};

TEST_F(AdControllerTest, TheBannerIsUpInEverySceneButTheLevel) {
    Service().Configure(ads::AdsConfig::Default());
    Enter("Menu");
    EXPECT_TRUE(Service().isInitialized());
    ASSERT_TRUE(Service().OnScreen().banner);
    EXPECT_EQ(Service().OnScreen().banner->type, ads::BannerType::SmartBanner);
    EXPECT_EQ(Service().OnScreen().banner->position, ads::BannerPosition::Bottom);
    Enter("Game");
    EXPECT_FALSE(Service().OnScreen().banner);
    Enter("game");
    EXPECT_TRUE(Service().OnScreen().banner) << "the level's name is compared case-sensitively";
    // Passing through the level again takes the banner down, so the Store check below sees a
    // banner raised anew and not one left over from "game".
    Enter("Game");
    Enter("Store");
    EXPECT_TRUE(Service().OnScreen().banner);
}

TEST_F(AdControllerTest, OnlyTheFirstControllerInitialisesTheMediation) {
    Service().Configure(WithTest(true, ads::AdOutcome::Watched));
    Enter("Menu");
    // Swaps in a configuration without ads after the first controller has initialised the
    // mediation. The two advertisers and the banner must outlive it, which shows that the Store's
    // controller did not initialise again.
    Service().Configure(ads::AdsConfig::NoAds());
    Enter("Store");
    EXPECT_EQ(Service().interstitialAdvertisers().size(), 2u);
    EXPECT_TRUE(Service().OnScreen().banner);
}

TEST_F(AdControllerTest, ShowVideoAdPrefersTheSecondNetworkThenARewardedVideoThenTheMediation) {
    // Each row takes away the choice that won the row before: first the test network fills, then
    // it does not and the house's rewarded video wins, then that is unlisted too and the house
    // interstitial is left.
    const struct {
        bool testFills;
        bool houseRewardedListed;
        ads::AdKind kind;
        const char* network;
    } cases[] = {
        {true, true, ads::AdKind::Interstitial, "test"},
        {false, true, ads::AdKind::RewardedVideo, "house"},
        {false, false, ads::AdKind::Interstitial, "house"},
    };
    for (const auto& c : cases) {
        engine::Log::Clear();
        // The old engine is destroyed before its successor is built; a plain assignment would
        // construct the new one while the old was still alive. Each row then configures the ad
        // service afresh.
        engine.reset();
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
        ads::AdsConfig config = WithTest(c.testFills, ads::AdOutcome::Watched);
        // Both entries name the network that does not fill in this row, so no rewarded video can
        // be had. The list keeps two entries because a shorter one is logged as an error, which is
        // a different case.
        if (!c.houseRewardedListed) config.rewardedVideoAdvertisers = {"test", "test"};
        Service().Configure(config);
        Enter("Menu").showVideoAd();
        ASSERT_TRUE(Card()) << c.network;
        EXPECT_EQ(Card()->kind, c.kind) << c.network;
        EXPECT_EQ(Card()->network, c.network);
    }
}

TEST_F(AdControllerTest, ShowRewardAdPrefersTheSecondNetworkAndOtherwiseAsksTheMediationOrDoesNothing) {
    Service().Configure(WithTest(true, ads::AdOutcome::Watched));
    AdController& controller = Enter("Menu");
    controller.showRewardAd();
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->network, "test");
    EXPECT_EQ(Card()->kind, ads::AdKind::RewardedVideo);
    EndCard();

    // The second half starts on a new engine, so neither the card nor the configuration of the
    // first half can affect the result.
    engine.reset();
    engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
    ads::AdsConfig config = WithTest(false, ads::AdOutcome::Watched);
    // With fill off and the house missing from the list, neither the second network nor the
    // mediation has a rewarded video to give.
    config.rewardedVideoAdvertisers = {"test", "test"};
    Service().Configure(config);
    Enter("Menu").showRewardAd();
    EXPECT_FALSE(Card()) << "no rewarded video anywhere: nothing happens";
}

TEST_F(AdControllerTest, AListShorterThanTwoIsLoggedAndShowsNothing) {
    ads::AdsConfig config = ads::AdsConfig::Default();
    // One entry here and none below: both lists lack the second entry, so both calls run into the
    // range check.
    config.interstitialAdvertisers = {"house"};
    config.rewardedVideoAdvertisers = {};
    Service().Configure(config);
    AdController& controller = Enter("Menu");
    controller.showVideoAd();
    controller.showRewardAd();
    EXPECT_FALSE(Card());
    int errors = 0;
    // The comparison yields a bool, so each log line that mentions the range error adds one to the
    // count.
    for (const auto& line : engine::Log::Lines()) errors += line.text.find("out of range") != std::string::npos;
    EXPECT_EQ(errors, 2);
    controller.showInterstitial();
    EXPECT_TRUE(Card()) << "the mediation's own interstitial needs no second entry";
}

TEST_F(AdControllerTest, CallbacksOnlyLogAndOnlyInDebugMode) {
    // The same steps run with debug off and then on. Comparing Logged() with the flag itself
    // checks that the lines are absent in the first pass and present in the second.
    for (const bool debug : {false, true}) {
        engine.reset();
        engine::Log::Clear();
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
        ads::AdsConfig config = WithTest(false, ads::AdOutcome::Watched);
        config.debug = debug;
        Service().Configure(config);
        AdController& controller = Enter("Menu");
        controller.showInterstitial();
        // The close line is logged from the callback, so the card has to be ended before the log
        // is checked.
        EndCard();
        controller.showVideoAd();  // the second network has none: a rewarded video, skipped
        EndCard();
        EXPECT_EQ(Logged("Interstitial closed -> Resume Game "), debug);
        EXPECT_EQ(Logged("Completed False"), debug);
    }
}

}  // namespace
