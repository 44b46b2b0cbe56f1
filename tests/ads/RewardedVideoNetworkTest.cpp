// RewardedVideoNetwork: one log line per outcome, nothing when the placement is not ready.
#include "ads/RewardedVideoNetwork.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/AdFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace {

class RewardedVideoNetworkTest : public AdFixture {
protected:
    RewardedVideoNetwork& Begin(ads::AdsConfig config) {
        Start(std::move(config));
        engine::Scene& scene = LoadScene("Store", [](engine::Scene& s) { s.CreateObject("Video").AddComponent<RewardedVideoNetwork>(); });
        Frames(1);
        return *scene.FindObjectOfType<RewardedVideoNetwork>();
    }
    // Builds on the test network's settings and then names the network that serves the video, so
    // one helper covers both the house and the test network.
    static ads::AdsConfig ServedBy(const std::string& network, ads::AdOutcome outcome, bool fill = true) {
        ads::AdsConfig config = WithTest(fill, outcome);
        config.settings.videoAdsNetwork = network;
        return config;
    }
};

TEST_F(RewardedVideoNetworkTest, LogsHowTheVideoEnded) {
    // The first two rows differ only in whether skip is pressed, so the press alone decides how
    // the house video ends. The test network's row ends as skipped without a press.
    const struct {
        const char* network;
        ads::AdOutcome outcome;
        bool skip;
        const char* line;
    } cases[] = {
        {"house", ads::AdOutcome::Watched, false, "user will get the reward"},
        {"house", ads::AdOutcome::Watched, true, "Oops! You skipped"},
        {"test", ads::AdOutcome::Skipped, false, "Oops! You skipped"},
    };
    for (const auto& c : cases) {
        engine.reset();
        // Cleared once the old engine is gone and before the new one exists: lines from the
        // teardown are dropped, while anything logged from here on counts towards the single line
        // expected.
        engine::Log::Clear();
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
        Begin(ServedBy(c.network, c.outcome)).showAd();
        ASSERT_TRUE(Card()) << c.line;
        // Waits out the card's opening time before the skip button is pressed.
        RunSeconds(ads::AdCard::kOpeningSeconds);
        if (c.skip) PressAt(ads::AdCard::SkipRect());
        RunSeconds(6);
        EXPECT_TRUE(Logged(c.line)) << c.network;
        EXPECT_EQ(engine::Log::Lines().size(), 1u) << c.line;
    }
}

TEST_F(RewardedVideoNetworkTest, NotReadyMeansNoShowAndNoLogLine) {
    // With fill off the test network has no video ready. The two seconds that follow leave time
    // for a late card or log line to show up.
    Begin(ServedBy("test", ads::AdOutcome::Watched, false)).showAd();
    RunSeconds(2);
    EXPECT_FALSE(Card());
    EXPECT_TRUE(engine::Log::Lines().empty());
}

}  // namespace
