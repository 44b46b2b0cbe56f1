// The pause, completion and failure screens: time scale, tally texts, pay, mission advance, and the ad wait.
#include <filesystem>
#include <limits>

#include "LevelFixture.h"
#include "SaveChanges.h"
#include "level/CompleteScerrn.h"
#include "level/FailedScreen.h"
#include "level/PausedScreen.h"
#include "menus/LoadingScreen.h"
#include "platform/engine/ui/Graphic.h"

namespace {

// Shows the result and pause windows of a loaded level and reads back what they did to the texts,
// the profile, the save, the time scale and the next scene's name. LoadWithScreens must come
// first, since it builds the level and fills the three screen pointers; Played then sets the
// tally, and activating a window makes its screen work from that tally. The pointers refer to
// components owned by the scene, so each new load replaces them. Frames stand for sixtieths of a
// second wherever a delay is checked.
class ResultScreensTest : public LevelFixture {
protected:
    // Both result screens name their five texts alike, so one template can wire either. The screen
    // is added before its texts exist, so the pointers must be filled here, before the window is
    // first shown.
    template <class Screen>
    Screen& AddTally(engine::Scene& scene, engine::GameObject& window) {
        auto& screen = window.AddComponent<Screen>();
        auto text = [&scene, &window](const char* name) { return &scene.CreateObject(name, window).AddComponent<engine::Text>(); };
        screen.TxtKills = text("TxtKills");
        screen.TxtTime = text("TxtTime");
        screen.TxtHeadShots = text("TxtHeadShots");
        screen.TxtKillsReward = text("TxtKillsReward");
        screen.TxtMissionReward = text("TxtMissionReward");
        return screen;
    }

    // A level whose three windows carry the real screens; returns once the level has started.
    void LoadWithScreens() {
        // The windows get their screens while the level is being built; the frame that follows
        // lets the level start with them in place.
        LoadLevel([this](engine::Scene& scene, GameController& controller) {
            complete = &AddTally<CompleteScerrn>(scene, *controller.CompleteWindow);
            failed = &AddTally<FailedScreen>(scene, *controller.FailedWindow);
            paused = &controller.PausedWindow->AddComponent<PausedScreen>();
        });
        Frames(1);
    }

    // Sets the level's tally as if it had been played.
    void Played(int32_t kills, int32_t headShots, float seconds) {
        GameController& controller = Controller();
        // The first headShots kills count as head shots and the rest as plain ones: Played(3, 1,
        // ...) gives one head shot, then two plain kills. A headShots above kills has no further
        // effect.
        for (int i = 0; i < kills; ++i) controller.CountEnemyDeath(i < headShots);
        controller.timer = seconds;
    }

    CompleteScerrn* complete = nullptr;
    FailedScreen* failed = nullptr;
    PausedScreen* paused = nullptr;
};

// A result screen killed before any one of its writes to the save file: the whole payout is in the
// file, or none of it. The kill comes at a fixed point inside the store, not from a timer.
TEST_F(ResultScreensTest, PayoutKilledBeforeAnyOfItsWritesKeepsAllOrNothing) {
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X characters in place, which is why the pattern is a mutable
    // string and not a path or a literal.
    std::string pattern = (fs::temp_directory_path() / "ember-payout-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const std::string save = (folder / "save.db").string();
    const std::string pristine = (folder / "pristine.db").string();
    engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(save));
    Profile();
    // Preferences move to a memory store before the copy, so the file is no longer the one in use
    // when it is taken as the starting point for every replay.
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    fs::copy_file(save, pristine);

    const struct {
        const char* what;
        bool won;
        SaveEntries payout;
    } cases[] = {
        {"completed", true, {{"cash", "90"}, {"gold", "5"}, {"star", "10"}, {"selectedMission", "2"}}},
        {"failed", false, {{"cash", "90"}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        // The save as the level left it just before its result screen wrote anything.
        SaveEntries before;
        // Plays the level on a fresh copy of the save up to its result; the hook then sees every write.
        const auto playTo = [&](std::function<bool()> beforeWrite) {
            // Each replay needs the same starting save, and the file already exists from the setup
            // or the previous replay; without overwrite_existing the copy would fail.
            fs::copy_file(pristine, save, fs::copy_options::overwrite_existing);
            engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(save));
            // Drops the records held in memory from the previous replay, so the profile comes from
            // the file just copied and not from a payout already made.
            ProfileManager::ResetForNewProcess();
            LoadWithScreens();
            Played(3, 1, 120);
            // Read only after the level is loaded and the tally set, so whatever those steps
            // stored is not mistaken for part of the payout.
            before = EntriesOfFile(save);
            // The hook is in place only while the window is activated, so the writes it sees are
            // the result screen's own. It is taken off again before the store is changed.
            engine::SetBeforeSaveWrite(std::move(beforeWrite));
            (entry.won ? Controller().CompleteWindow : Controller().FailedWindow)->SetActive(true);
            engine::SetBeforeSaveWrite(nullptr);
            engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        };
        // The second lambda reads the variable that the latest replay filled, so the file is
        // compared with the state before that same replay's payout.
        ExpectAllOrNothingAtEveryKill(playTo, [&] { return Changes(before, EntriesOfFile(save)); }, entry.payout);
    }
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST_F(ResultScreensTest, TheCompletionScreenShowsTheTallyAndPaysTheLevel) {
    LoadWithScreens();
    // Three kills with one head shot in 120 seconds: counts are padded to two digits, and the time
    // reads as minutes and seconds, 02:00.
    Played(3, 1, 120);
    Controller().CompleteWindow->SetActive(true);
    EXPECT_EQ(complete->TxtKills->text, "03");
    EXPECT_EQ(complete->TxtTime->text, "02:00");
    EXPECT_EQ(complete->TxtHeadShots->text, "01");
    EXPECT_EQ(complete->TxtKillsReward->text, "90");
    EXPECT_EQ(complete->TxtMissionReward->text, "05");
    EXPECT_EQ(Profile().Cash(), 90);
    EXPECT_EQ(Profile().Gold(), 5);
    EXPECT_EQ(Profile().Star(), 10);
    EXPECT_EQ(Profile().SelectedMission(), 2);
    // Reads the store as well as the profile, to show that the advance from mission 1 to 2 was
    // saved and not just held in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetString("selectedMission"), "2");
}

// The gold figures fit 5 + 2 * (mission / 10) in whole numbers: mission 25 gives 5 + 2 * 2 = 9,
// and the largest int32 gives 5 + 2 * 214748364 = 429496733. The small star figures fit 300 points
// a kill divided by the seconds, cut to a whole number: 5 * 300 / 7 is 214, and 300 / 400 is 0.
TEST(CompleteRewardTest, GoldGrowsEveryTenMissionsAndStarsFollowTheKillRate) {
    EXPECT_EQ(CompleteScerrn::MissionReward(1), 5);
    EXPECT_EQ(CompleteScerrn::MissionReward(9), 5);
    EXPECT_EQ(CompleteScerrn::MissionReward(10), 7);
    EXPECT_EQ(CompleteScerrn::MissionReward(25), 9);
    EXPECT_EQ(CompleteScerrn::MissionReward(std::numeric_limits<int32_t>::max()), 429496733);
    EXPECT_EQ(CompleteScerrn::StarReward(5, 0, 7), 214);
    EXPECT_EQ(CompleteScerrn::StarReward(1, 0, 400), 0);
    EXPECT_EQ(CompleteScerrn::StarReward(std::numeric_limits<int32_t>::max(), 1, 1), std::numeric_limits<int32_t>::max())
        << "the points saturate instead of wrapping negative";
}

TEST_F(ResultScreensTest, RestartTakesTheMissionBackButKeepsThePayAndNextKeepsItAdvanced) {
    Profile().SelectedMission(3);
    LoadWithScreens();
    Played(7, 0, 60);
    Controller().CompleteWindow->SetActive(true);
    complete->OnClick("RESTART");
    // Completing took mission 3 to 4, and RESTART puts it back to 3 while the gold already paid
    // stays.
    EXPECT_EQ(Profile().SelectedMission(), 3);
    EXPECT_EQ(Profile().Gold(), 5);
    EXPECT_EQ(LoadingScreen::sceneName, "Game");
    EXPECT_FALSE(Controller().CompleteWindow->activeSelf());

    // RESTART closed the window, so this is a fresh activation that advances 3 to 4 again; HOME
    // then leaves the 4 alone.
    Controller().CompleteWindow->SetActive(true);
    complete->OnClick("HOME");
    EXPECT_EQ(Profile().SelectedMission(), 4);
    EXPECT_EQ(LoadingScreen::sceneName, "Menu");

    // Hidden by hand, so that the last check would see it only if the unknown word had opened it.
    Controller().LoadingWindow->SetActive(false);
    Controller().CompleteWindow->SetActive(true);
    complete->OnClick("nope");
    EXPECT_FALSE(Controller().CompleteWindow->activeSelf()) << "an unknown word still closes the window";
    EXPECT_FALSE(Controller().LoadingWindow->activeSelf());
}

TEST_F(ResultScreensTest, NextFreezesTimeAboutOneSecondLaterWhateverHappensToTheWindow) {
    LoadWithScreens();
    Played(3, 0, 30);
    Controller().CompleteWindow->SetActive(true);
    complete->OnClick("NEXT");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Controller().LoadingWindow->activeSelf());
    // 50 frames are about 0.83 seconds and 70 about 1.17, so the checks leave room on both sides
    // of the one-second wait. Unlike the failure screen's freeze, this one is not cut short by the
    // click.
    Frames(50);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the wait is about a second of wall-clock time";
    Frames(20);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(ResultScreensTest, DeathDuringTheCompletionDelayCreditsTheLevelCashOnce) {
    Profile().Cash(100);
    LoadWithScreens();
    Played(3, 1, 45);
    Controller().doAction(ActionType::COMPLETE);
    // Both results are now under way: the completion window is up after 60 frames, the failure
    // window after 120 more. Cash goes from 100 to 190 at the first and must not move at the
    // second.
    Controller().doAction(ActionType::FAIL);
    Frames(60);
    ASSERT_TRUE(Controller().CompleteWindow->activeSelf());
    EXPECT_EQ(Profile().Cash(), 190);
    Frames(120);
    ASSERT_TRUE(Controller().FailedWindow->activeSelf());
    EXPECT_EQ(Profile().Cash(), 190);
    EXPECT_EQ(failed->TxtKillsReward->text, "90") << "the second window still shows the tally";
}

TEST_F(ResultScreensTest, TheFailureScreenCreditsCashOnlyAndFreezesTimeThreeSecondsLater) {
    LoadWithScreens();
    Played(2, 1, 75);
    Controller().FailedWindow->SetActive(true);
    EXPECT_EQ(failed->TxtKills->text, "02");
    // A failed level shows dashes for its time and mission reward, and gold and mission stay as
    // they were. The 70 is one plain kill less than the 90 paid for three kills with one head
    // shot.
    EXPECT_EQ(failed->TxtTime->text, "- -");
    EXPECT_EQ(failed->TxtHeadShots->text, "01");
    EXPECT_EQ(failed->TxtKillsReward->text, "70");
    EXPECT_EQ(failed->TxtMissionReward->text, "- -");
    EXPECT_EQ(Profile().Cash(), 70);
    EXPECT_EQ(Profile().Gold(), 0);
    EXPECT_EQ(Profile().SelectedMission(), 1);
    // No frame runs between showing the window and this count, so the 180th frame completes the
    // three seconds and the bounds can be exact.
    Frames(179);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(ResultScreensTest, ClosingTheFailureScreenEarlyStopsItsFreeze) {
    LoadWithScreens();
    Controller().FailedWindow->SetActive(true);
    // A third of the three-second wait has passed when the click closes the window. The 180 frames
    // after it go well beyond the moment the freeze was due, yet time keeps running.
    Frames(60);
    failed->OnClick("STORE");
    EXPECT_EQ(LoadingScreen::sceneName, "Store");
    Frames(180);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(ResultScreensTest, ThePauseScreenFreezesTimeExactlyWhileOpen) {
    LoadWithScreens();
    Controller().doAction(ActionType::PAUSE);
    // No frame is run before this check: pausing has to freeze time within the call, and RESUME
    // has to release it the same way.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    paused->OnClick("RESUME");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(Controller().PausedWindow->activeSelf());
    EXPECT_TRUE(Controller().PlayWindow->activeSelf());
    EXPECT_EQ(Controller().GameState, GameStates::PLAYING);
}

}  // namespace
