// The mediation: which network shows, when callbacks come, what a card on screen does with time and presses.
#include <optional>
#include <string>
#include <utility>

#include "platform/ads/AdCard.h"
#include "platform/ads/HouseNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/ads/AdFixture.h"
#include "platform/ads/TestNetwork.h"

namespace {

using ads::AdCard;
using ads::AdKind;
using ads::AdOutcome;

// Shows ads through the service, steps frames and reads back what is on screen. A card first
// opens, ignoring presses, then offers its control or counts down, and at last closes and calls
// back. The tests follow that path and check what happens around it: game time, input, the choice
// of network and requests that must be refused. Since a card that is up blocks further ones, a
// test that shows several sees each one closed before asking for the next.
TEST_F(AdFixture, RewardedVideoCountsDownInRealTimeAndReportsWatchedAfterItClosed) {
    Start();
    // With game time stopped, the countdown can only finish if it runs on real time.
    engine::Time::timeScale(0);
    std::optional<bool> completed;
    Service().showRewardedVideo([&](bool value) { completed = value; });
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->kind, AdKind::RewardedVideo);
    EXPECT_EQ(Card()->network, "house");

    // Stops half a second short of the end. The 0.6 seconds run next pass the end by 0.1, about
    // six frames, which leaves room for the callback.
    RunSeconds(AdCard::kOpeningSeconds + ads::HouseNetwork::kRewardedSeconds - 0.5f);
    EXPECT_TRUE(Card()) << "the countdown has not run out yet";
    EXPECT_FALSE(completed);

    RunSeconds(0.6f);
    EXPECT_FALSE(Card());
    ASSERT_TRUE(completed) << "the callback comes on the frame after the card closed";
    EXPECT_TRUE(*completed);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "showing an ad leaves the time scale to the caller";
}

// Game time seen by the level: its clock and every enemy run on deltaTime.
struct GameClock : engine::Component {
    float elapsed = 0;
    // The frame time is scaled, so at a time scale of 0 this adds nothing and elapsed stands
    // still.
    void Update() override { elapsed += engine::Time::deltaTime(); }
};

TEST_F(AdFixture, ACardStopsGameTimeAndGivesBackTheScaleTheGameHadOrSetMeanwhile) {
    Start();
    GameClock* clock = nullptr;
    LoadScene("Level", [&](engine::Scene& scene) { clock = &scene.CreateObject("Clock").AddComponent<GameClock>(); });
    // A scale set under a card is kept for later. In the last case the game starts at 0 and sets 1
    // while the card is up; the scale still reads 0 until the card closes, and then becomes 1.
    const struct {
        const char* what;
        float before;
        std::optional<float> setWhileUp;
        float after;
    } cases[] = {
        {"playing", 1, std::nullopt, 1},
        {"slowed", 0.5f, std::nullopt, 0.5f},
        {"paused", 0, std::nullopt, 0},
        {"the briefing ends under the card", 0, 1.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::timeScale(c.before);
        Service().showInterstitial();
        ASSERT_TRUE(Card());
        if (c.setWhileUp) engine::Time::timeScale(*c.setWhileUp);
        const float start = clock->elapsed;
        // The extra tenth of a second makes sure the close control is there for the press below.
        RunSeconds(AdCard::kOpeningSeconds + ads::HouseNetwork::kCloseDelaySeconds + 0.1f);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        // Exact equality is right here, as not even a small step may be added while the card is
        // up.
        EXPECT_EQ(clock->elapsed, start) << "no game time passes under a card";
        PressAt(Card()->closeRect);
        ASSERT_FALSE(Card());
        EXPECT_EQ(engine::Time::timeScale(), c.after);
    }
}

TEST_F(AdFixture, CardControlsKeepToTheCanvasCornersAtEveryWindowShape) {
    Start();
    for (const auto& [width, height] : {std::pair{800, 600}, {1280, 800}, {2340, 1080}, {1080, 2340}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        headless->SetResolution(width, height, false);
        // Read after the resolution is set, because the canvas and both controls follow the
        // window's current shape.
        const engine::Rect area = engine::Canvas::CanvasArea();
        const engine::Rect close = AdCard::CloseRect();
        const engine::Rect skip = AdCard::SkipRect();
        // Close sits in the top right corner and skip in the bottom right, with y growing
        // downwards. Each is checked by its outer edges, which lie one margin in from the canvas
        // edge.
        EXPECT_NEAR(close.x + close.width, area.width - AdCard::kControlMargin, 0.01f);
        EXPECT_NEAR(close.y, AdCard::kControlMargin, 0.01f);
        EXPECT_NEAR(skip.x + skip.width, area.width - AdCard::kControlMargin, 0.01f);
        EXPECT_NEAR(skip.y + skip.height, area.height - AdCard::kControlMargin, 0.01f);
        // A press on the skip control, wherever the shape put it, skips.
        std::optional<bool> completed;
        Service().showRewardedVideo([&](bool value) { completed = value; });
        RunSeconds(AdCard::kOpeningSeconds);
        ASSERT_TRUE(Card());
        // Once the opening is over the countdown still stands at its full length, so the opening
        // does not eat into the video's time.
        EXPECT_EQ(Card()->countdownSeconds, ads::HouseNetwork::kRewardedSeconds);
        // The skip also clears the screen for the next window shape, where a card left up would
        // block the new request.
        PressAt(Card()->skipRect);
        Frames(1);
        ASSERT_TRUE(completed);
        EXPECT_FALSE(*completed);
    }
}

TEST_F(AdFixture, SkippingARewardedVideoReportsNotWatchedAndPressesWhileOpeningAreIgnored) {
    Start();
    std::optional<bool> completed;
    Service().showRewardedVideo([&](bool value) { completed = value; });
    // The right place at the wrong moment: this is where the skip control will be, but the card is
    // still opening.
    PressAt(AdCard::SkipRect());
    ASSERT_TRUE(Card()) << "a press while the card opens does nothing";
    RunSeconds(AdCard::kOpeningSeconds);
    ASSERT_TRUE(Card()->skipOffered);
    PressAt(Card()->skipRect);
    EXPECT_FALSE(Card());
    ASSERT_TRUE(completed);
    EXPECT_FALSE(*completed);
}

TEST_F(AdFixture, InterstitialClosesOnlyOnItsCloseControlOnceThatAppears) {
    Start();
    // A counter rather than a flag, so that a second call would show up after the extra second at
    // the end.
    int closed = 0;
    Service().showInterstitial([&] { ++closed; });
    // Past the opening but short of the close delay. Running the whole delay afterwards ends half
    // a second beyond it, when the control must be offered.
    RunSeconds(AdCard::kOpeningSeconds + 0.5f);
    ASSERT_TRUE(Card());
    EXPECT_FALSE(Card()->closeOffered);
    PressAt(AdCard::CloseRect());
    EXPECT_TRUE(Card()) << "no close control yet";

    RunSeconds(ads::HouseNetwork::kCloseDelaySeconds);
    ASSERT_TRUE(Card()->closeOffered);
    PressAt({0, 0, 10, 10});
    EXPECT_TRUE(Card()) << "a press beside the control does nothing";
    PressAt(Card()->closeRect);
    EXPECT_FALSE(Card());
    EXPECT_EQ(closed, 1);
    RunSeconds(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdFixture, ACardOnScreenTakesEveryPressAndABannerOnlyItsOwnRectangle) {
    Start();
    Service().showBanner(ads::BannerPosition::Bottom, ads::BannerType::SmartBanner);
    // Loaded after the banner was shown, so the checks below also prove that a banner stays up
    // across a scene change.
    engine::Scene& scene = LoadScene("Menu", [](engine::Scene&) {});
    const float scale = engine::Canvas::ScaleFactor();
    // Points are given on the 1280 by 800 reference screen and scaled to window pixels. (640, 790)
    // lies in the banner at the bottom edge, (640, 400) is the middle of the screen.
    const auto taken = [&](engine::Vec2 reference) {
        return engine::EventSystem::Raycast(scene, reference * scale, engine->overlays()).overlay != nullptr;
    };
    EXPECT_TRUE(taken({640, 790}));
    EXPECT_FALSE(taken({640, 400}));
    Service().showInterstitial();
    EXPECT_TRUE(taken({640, 400}));
    EXPECT_TRUE(taken({5, 5}));
}

// What the game's frame logic hears of the player's input.
struct InputProbe : engine::Component {
    int presses = 0;
    int escapes = 0;
    float look = 0;
    void Update() override {
        // A bool adds 0 or 1, so these count the frames in which the press or the key was heard.
        presses += engine::Input::GetMouseButtonDown(0);
        escapes += engine::Input::GetKeyDown(engine::KeyCode::Escape);
        look += engine::Input::GetAxis("Mouse X");
    }
};

TEST_F(AdFixture, WhileACardIsUpTheGameHearsNoPressAndTheBackKeyActsAsItsControl) {
    Start();
    InputProbe* probe = nullptr;
    LoadScene("Probe", [&](engine::Scene& scene) { probe = &scene.CreateObject("Probe").AddComponent<InputProbe>(); });
    auto& input = engine->CurrentInput();
    // Gives the game a key, a press and a mouse movement in the same frame. The pointer is at (10,
    // 10), far from the skip control in the bottom right corner, so when a card ends it is the key
    // that ended it.
    const auto pressEverything = [&] {
        input.keysDown.insert(engine::KeyCode::Escape);
        input.pointerPosition = {10, 10};
        input.pointerDown[0] = true;
        input.axes["Mouse X"] = 3;
        Frames(1);
    };
    pressEverything();
    ASSERT_EQ(probe->presses, 1) << "without a card the game hears it all";
    ASSERT_EQ(probe->escapes, 1);

    std::optional<bool> completed;
    Service().showRewardedVideo([&](bool value) { completed = value; });
    pressEverything();
    EXPECT_TRUE(Card()) << "nothing ends a card while it opens";
    RunSeconds(AdCard::kOpeningSeconds);
    pressEverything();
    EXPECT_FALSE(Card()) << "the back key skips a rewarded video";
    EXPECT_EQ(probe->presses, 1);
    EXPECT_EQ(probe->escapes, 1);
    // The 3 comes from the first round, before the card. The two rounds under it added nothing,
    // not even the one whose key closed the card.
    EXPECT_EQ(probe->look, 3);
    Frames(1);
    ASSERT_TRUE(completed);
    EXPECT_FALSE(*completed);
}

TEST_F(AdFixture, RequestsThatCannotBeShownDoNothingAndNeverCallBack) {
    // The scene is loaded by hand because Start() would also initialise the service, and the first
    // requests have to come before that.
    LoadScene("Menu", [](engine::Scene&) {});
    int callbacks = 0;
    // Not initialised yet: no networks to ask.
    Service().Configure(ads::AdsConfig::Default());
    Service().showInterstitial([&] { ++callbacks; });
    Service().showRewardedVideo([&](bool) { ++callbacks; });
    EXPECT_FALSE(Card());
    EXPECT_FALSE(Service().isRewardedVideoAvailable());

    Service().initialize();
    Service().showInterstitial([&] { ++callbacks; });
    // A card is up: nothing else can show.
    EXPECT_FALSE(Service().isRewardedVideoAvailable());
    Service().showRewardedVideo([&](bool) { ++callbacks; });
    EXPECT_EQ(Card()->kind, AdKind::Interstitial);
    RunSeconds(3);
    PressAt(AdCard::CloseRect());
    // Time enough for a refused video to open, run out and call back if it had been queued. Of the
    // four requests made here, one may be heard.
    RunSeconds(10);
    EXPECT_EQ(callbacks, 1) << "only the interstitial that showed calls back";
}

TEST_F(AdFixture, WithoutAConfigurationThereAreNoAds) {
    Service().initialize();
    EXPECT_FALSE(Service().bannerIsAvailable());
    EXPECT_FALSE(Service().isRewardedVideoAvailable());
    EXPECT_TRUE(Service().interstitialAdvertisers().empty());
    Service().showBanner(ads::BannerPosition::Bottom, ads::BannerType::Banner);
    // FAIL() returns from the function it stands in, which works here because the callback returns
    // nothing.
    Service().showInterstitial([] { FAIL() << "no callback without an ad"; });
    RunSeconds(1);
    EXPECT_FALSE(Service().OnScreen().banner);
    EXPECT_FALSE(Card());
}

TEST_F(AdFixture, OnlyTheFirstInitialisationCountsAndTheListsKeepTheConfiguredOrder) {
    Start();
    ads::AdsConfig other;
    // Serves as a marker: if the second configuration took hold, debug() would turn true.
    other.debug = true;
    Service().Configure(other);
    Service().initialize();
    EXPECT_FALSE(Service().debug());
    ASSERT_EQ(Service().interstitialAdvertisers().size(), 2u);
    EXPECT_EQ(Service().interstitialAdvertisers()[0].Name(), "house");
    EXPECT_EQ(Service().interstitialAdvertisers()[1].Name(), "test");
    ASSERT_EQ(Service().rewardedVideoAdvertisers().size(), 2u);
    EXPECT_EQ(Service().rewardedVideoAdvertisers()[1].Name(), "test");
}

TEST_F(AdFixture, TheFirstNetworkWithAnAdShowsItAndTheTestNetworkReportsItsConfiguredOutcome) {
    ads::AdsConfig config = WithTest(true, AdOutcome::Skipped);
    config.networks[0] = TestNetwork(false, AdOutcome::Watched);
    // The helper names each network "test". The advertiser lists below refer to networks by name,
    // so this one needs a name of its own.
    config.networks[0].name = "empty";
    // The network without ads is asked first, so a card from "test" proves that the request was
    // passed on.
    config.interstitialAdvertisers = {"empty", "test"};
    config.rewardedVideoAdvertisers = {"empty", "test"};
    Start(config);

    std::optional<bool> completed;
    Service().showRewardedVideo([&](bool value) { completed = value; });
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->network, "test");
    EXPECT_TRUE(Card()->countsDown);
    // Nothing is pressed: the card runs its full time, and the result still comes from the
    // configured outcome and not from how the card ended.
    RunSeconds(AdCard::kOpeningSeconds + ads::TestNetwork::kCardSeconds + 0.1f);
    EXPECT_FALSE(Card()) << "a test card ends by itself";
    ASSERT_TRUE(completed);
    EXPECT_FALSE(*completed) << "run out, but configured as skipped";

    // The interstitial falls through the empty network the same way.
    bool closed = false;
    Service().showInterstitial([&] { closed = true; });
    ASSERT_TRUE(Card());
    EXPECT_EQ(Card()->kind, AdKind::Interstitial);
    EXPECT_EQ(Card()->network, "test");
    RunSeconds(AdCard::kOpeningSeconds + ads::TestNetwork::kCardSeconds + 0.1f);
    EXPECT_TRUE(closed);
}

TEST_F(AdFixture, BannerShowsWhereAskedUntilHiddenAndNeedsABannerNetwork) {
    Start();
    ASSERT_TRUE(Service().bannerIsAvailable());
    Service().showBanner(ads::BannerPosition::Bottom, ads::BannerType::Banner);
    // A copy of the state at this moment, so it has to be fetched again after the next call to see
    // the change.
    auto banner = Service().OnScreen().banner;
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->rect.y + banner->rect.height, 800);
    EXPECT_EQ(banner->rect.width, ads::AdService::kStandardBannerWidth);
    // Asked for without hiding the first banner: the new position and type simply replace the old.
    // A standard banner has a fixed width, while a smart one spans the full 1280 of the reference
    // screen.
    Service().showBanner(ads::BannerPosition::Top, ads::BannerType::SmartBanner);
    banner = Service().OnScreen().banner;
    EXPECT_EQ(banner->rect.y, 0);
    EXPECT_EQ(banner->rect.width, 1280);
    Service().hideBanner();
    EXPECT_FALSE(Service().OnScreen().banner);
}

}  // namespace
