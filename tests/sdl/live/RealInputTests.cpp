// A mission played in the real window with the X server's own mouse and keyboard: the game is started
// with no script, and every step is checked from what the game leaves behind (save, log, pictures).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ControlMap.h"
#include "GameProcess.h"

namespace real_input {

constexpr double kSceneWaitSeconds = 20.0;
// Long enough for a press to be seen and a window to open or close.
constexpr double kStepSeconds = 0.5;
// The interstitial after the briefing offers its close control this long after it shows.
constexpr double kAdCloseWaitSeconds = 2.5;
constexpr int kCardAttempts = 6;
constexpr double kCardProbeSeconds = 3.0;
// The player sweeps the compound with the trigger held until a soldier falls; a kill takes seconds.
constexpr double kFightSeconds = 120.0;
constexpr int kSweepPixels = 4;
constexpr double kSweepStepSeconds = 0.06;
// Steps the sweep stays still after a soldier was in the sights: long enough for a rifle's next shot.
constexpr int kHoldSteps = 20;
// The rounds left of the weapon in hand, as the save counts them.
constexpr const char* kRoundsKey = "ammo_7";
// The aiming test's line while a soldier is in the sights.
constexpr const char* kSightedLine = "hit with enemy";

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    static Picture Load(const std::string& path) {
        Picture picture;
        int channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
        if (!pixels) return picture;
        picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
        stbi_image_free(pixels);
        return picture;
    }

    // Mean brightness, 0..255, of the picture's middle (clear of the HUD's edges).
    double MiddleBrightness() const {
        double sum = 0;
        int count = 0;
        for (int y = height / 4; y < height * 3 / 4; ++y) {
            for (int x = width / 4; x < width * 3 / 4; ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
                sum += (rgb[i] + rgb[i + 1] + rgb[i + 2]) / 3.0;
                ++count;
            }
        }
        return count ? sum / count : 0;
    }

    // Share of the upper half's pixels (the world above the HUD's lower controls) that differ clearly.
    double ChangedShare(const Picture& other) const {
        if (other.width != width || other.height != height) return 1.0;
        int changed = 0;
        int count = 0;
        for (int y = height / 8; y < height / 2; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
                const int difference = std::abs(rgb[i] - other.rgb[i]) + std::abs(rgb[i + 1] - other.rgb[i + 1]) +
                                       std::abs(rgb[i + 2] - other.rgb[i + 2]);
                changed += difference > 40 ? 1 : 0;
                ++count;
            }
        }
        return count ? static_cast<double>(changed) / count : 0;
    }
};

class RealInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        map_ = ControlMap::Read({
            {"Menu", "PLAY"},
            {"helicopeter", "SkipButton"},
            {"Game", "DisplayNextSentence"},
            {"Game", "PausedWindow/Panel/RESUMEButton"},
            {"Game", "CompleteWindow/Panel/HOMEButton"},
            {"Game", "FailedWindow/Panel/HOMEButton"},
        });
    }

    // The first mission: one kill clears it, which the save then shows.
    // A first run seeds the player's record, so the record is set after the menu has started once:
    // the first mission, and a rifle bought in the store whose reach covers the compound, so every
    // shot on a soldier in the sights lands however slowly the build runs.
    void SetUp() override {
        StartWith("start Menu\nframes 2\nset pref selectedMission 0\nset pref isBought_7 1\n"
                  "set pref ammo_7 100\nset pref selectedWeapon 7\nexpect pref selectedMission 0\n");
    }

    void StartWith(const std::string& save) {
        game_ = std::make_unique<GameProcess>(EMBER_GAME_BINARY,
                                              std::string(EMBER_LIVE_CAPTURE_DIR) + "/" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(game_->Prepare(save));
        ASSERT_TRUE(game_->Start()) << game_->Log();
    }

    // From the menu into live play by keys alone: PLAY, the flight skipped, the briefing read, the
    // interstitial closed. Returns the first picture of play.
    Picture KeysIntoPlay() {
        EXPECT_TRUE(GameProcess::WaitFor([&] { return !game_->Capture(1.0).empty(); }, kSceneWaitSeconds)) << "the game never answered Z";
        game_->Key("Tab");
        GameProcess::Sleep(0.2);
        Capture();
        game_->Key("Return");
        EXPECT_TRUE(WaitForLoads(1)) << "Tab and Return did not press PLAY";
        GameProcess::Sleep(2.0);
        game_->Key("Tab");
        game_->Key("Return");
        EXPECT_TRUE(WaitForLevel()) << "Tab and Return did not skip the flight";
        GameProcess::Sleep(1.0);
        // The briefing opens with the focus on CONTINUE: Return and Space go on through it.
        Capture();
        game_->Key("Return");
        GameProcess::Sleep(kStepSeconds);
        game_->Key("space");
        GameProcess::Sleep(kStepSeconds);
        game_->Key("Return");
        GameProcess::Sleep(kStepSeconds);
        GameProcess::Sleep(kAdCloseWaitSeconds);
        return DismissCard(ControlMap::kAdClose, true, "the interstitial");
    }

    void TearDown() override {
        game_->Stop();
        const std::string log = game_->Log();
        EXPECT_EQ(log.find("rror"), std::string::npos) << log;
    }

    static glm::ivec2 At(const std::string& path) { return map_.Centre(path); }

    Picture Capture() {
        const std::string path = game_->Capture();
        EXPECT_FALSE(path.empty()) << "the game took no picture on Z";
        return path.empty() ? Picture{} : Picture::Load(path);
    }

    bool WaitForLoads(int count) {
        return GameProcess::WaitFor([&] { return game_->LogCount("start loading") >= count; }, kSceneWaitSeconds);
    }
    // The level's start moves the rotating start point on in the save.
    bool WaitForLevel() {
        return GameProcess::WaitFor([&] { return game_->Pref("LOCATION_P") == "1"; }, kSceneWaitSeconds);
    }

    // An ad card takes the keys while it is up, so a picture on Z says it has gone. The card is closed
    // by its own control, clicked or by the back key, retried while the card is still opening or the
    // build is slow to answer. Returns the first picture taken with the card gone.
    Picture DismissCard(const char* control, bool withKeys, const char* what) {
        for (int attempt = 0; attempt < kCardAttempts; ++attempt) {
            if (const std::string path = game_->Capture(kCardProbeSeconds); !path.empty()) return Picture::Load(path);
            if (withKeys) game_->Key("Escape");
            else game_->Click(At(control));
            GameProcess::Sleep(kStepSeconds);
        }
        ADD_FAILURE() << what << " did not close";
        return {};
    }

    static ControlMap map_;
    std::unique_ptr<GameProcess> game_;
};

ControlMap RealInput::map_;

TEST_F(RealInput, TheMouseClicksThroughTheMenusAndTheBriefingAimsFiresAndClearsTheMission) {
    // The first picture also says the game is up and reading its keys (a slow build takes a while).
    std::string first;
    GameProcess::WaitFor([&] { return !(first = game_->Capture(1.0)).empty(); }, kSceneWaitSeconds);
    ASSERT_FALSE(first.empty()) << "the game never answered Z on its menu";
    EXPECT_GT(Picture::Load(first).MiddleBrightness(), 0.0);
    game_->Click(At("PLAY"));
    ASSERT_TRUE(WaitForLoads(1)) << "PLAY did not start loading\n" << game_->Log();
    GameProcess::Sleep(2.0);
    game_->Click(At("SkipButton"));
    ASSERT_TRUE(WaitForLevel()) << "SKIP did not start the level";
    GameProcess::Sleep(1.0);
    const std::string rounds = game_->Pref(kRoundsKey);

    // Three presses on CONTINUE finish the briefing; none of them is a shot.
    for (int sentence = 0; sentence < 3; ++sentence) {
        game_->Click(At("DisplayNextSentence"));
        GameProcess::Sleep(kStepSeconds);
    }
    GameProcess::Sleep(kAdCloseWaitSeconds);
    DismissCard(ControlMap::kAdClose, false, "the interstitial");
    EXPECT_EQ(game_->Pref(kRoundsKey), rounds) << "a click on the briefing or the ad fired the gun";

    // The pointer is captured: moving the mouse turns the view.
    const Picture before = Capture();
    for (int step = 0; step < 20; ++step) {
        game_->MoveBy(25, 0);
        GameProcess::Sleep(0.03);
    }
    GameProcess::Sleep(kStepSeconds);
    const Picture turned = Capture();
    EXPECT_GT(before.ChangedShare(turned), 0.05) << "moving the mouse did not turn the view";

    // Escape pauses; the pause asks for a rewarded video, skipped with its own control.
    game_->Key("Escape");
    GameProcess::Sleep(kStepSeconds);
    const Picture paused = DismissCard(ControlMap::kAdSkip, false, "the pause's video");
    EXPECT_LT(paused.MiddleBrightness(), turned.MiddleBrightness() * 0.8) << "no pause window over the level";
    game_->Click(At("PausedWindow/Panel/RESUMEButton"));
    GameProcess::Sleep(kStepSeconds);
    const Picture resumed = Capture();
    EXPECT_GT(resumed.MiddleBrightness(), paused.MiddleBrightness() * 1.1) << "RESUME left the pause window up";
    EXPECT_EQ(game_->Pref(kRoundsKey), rounds) << "a click on the pause window fired the gun";

    // The left button fires while the mouse sweeps the compound, until the mission is cleared. The
    // aiming line in the log says a soldier is under the crosshair: the sweep holds still there and W
    // walks towards it, since the sights reach further than a pistol.
    game_->Press(true);
    int sighted = game_->LogCount(kSightedLine);
    bool walking = false;
    const auto walk = [&](bool on) {
        if (on != walking) game_->Key(std::string(on ? "keydown" : "keyup") + " w", true);
        walking = on;
    };
    // The sweep is slow and waits a while after each sighting: a slow build takes its mouse movements
    // late, and a fast sweep would carry the view past the soldier before the shot.
    int holdSteps = 0;
    const bool cleared = GameProcess::WaitFor([&] {
        for (int step = 0; step < 25; ++step) {
            const int now = game_->LogCount(kSightedLine);
            if (now != sighted) holdSteps = kHoldSteps;
            walk(holdSteps > 0);
            if (holdSteps > 0) --holdSteps;
            else game_->MoveBy(kSweepPixels, 0);
            sighted = now;
            GameProcess::Sleep(kSweepStepSeconds);
        }
        return game_->Pref("selectedMission") == "1";
    }, kFightSeconds);
    walk(false);
    game_->Press(false);
    EXPECT_NE(game_->Pref(kRoundsKey), rounds) << "the left button never fired";
    ASSERT_TRUE(cleared) << "no soldier fell to the player's shots";
    EXPECT_NE(game_->Pref("cash"), "");

    // The completion window frees the pointer: HOME is clicked like any button and the menu loads.
    GameProcess::Sleep(1.5);
    Capture();
    const int loads = game_->LogCount("start loading");
    game_->Click(At("CompleteWindow/Panel/HOMEButton"));
    EXPECT_TRUE(WaitForLoads(loads + 1)) << "HOME did not load the menu";
}

TEST_F(RealInput, TheKeyboardAloneFinishesTheMenusTheBriefingAndThePause) {
    const Picture playing = KeysIntoPlay();
    const std::string rounds = game_->Pref(kRoundsKey);

    // Escape pauses; Escape again skips the video the pause asks for; Tab steps to HOME.
    game_->Key("Escape");
    GameProcess::Sleep(kStepSeconds);
    const Picture paused = DismissCard(ControlMap::kAdSkip, true, "the pause's video");
    EXPECT_LT(paused.MiddleBrightness(), playing.MiddleBrightness() * 0.8) << "Escape did not pause";
    game_->Key("Tab");
    GameProcess::Sleep(0.2);
    game_->Key("Tab");
    GameProcess::Sleep(0.2);
    Capture();
    game_->Key("Return");
    EXPECT_TRUE(WaitForLoads(2)) << "Tab, Tab and Return did not press HOME";
    EXPECT_EQ(game_->Pref(kRoundsKey), rounds) << "a key on a window fired the gun";
}

// The rifle's rounds are gone and the cash is there: the field shop's box is up in play, and B buys.
class FieldShopRealInput : public RealInput {
protected:
    void SetUp() override {
        StartWith("start Menu\nframes 2\nset pref selectedMission 0\nset pref isBought_7 1\n"
                  "set pref ammo_7 0\nset pref selectedWeapon 7\nset pref cash 1000\nexpect pref cash 1000\n");
    }
};

TEST_F(FieldShopRealInput, BBuysAClipFromTheFieldShop) {
    KeysIntoPlay();
    GameProcess::Sleep(kStepSeconds);
    game_->Key("b");
    EXPECT_TRUE(GameProcess::WaitFor([&] { return game_->Pref(kRoundsKey) != "0"; }, kSceneWaitSeconds))
        << "B bought no rounds";
    EXPECT_NE(game_->Pref("cash"), "1000") << "the rounds came free";
    Capture();
}

}  // namespace real_input
