// Level start, the rotating start point, the per-frame clock and completion test, and doAction.
#include <limits>

#include "LevelFixture.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "menus/LoadingScreen.h"

namespace {

using GameControllerTest = LevelFixture;

TEST_F(GameControllerTest, LevelStartSetsTheTargetFromTheMissionAndOpensThePlay) {
    // The mission has to be chosen before the level loads, because the target is worked out at
    // level start; mission 2 gives 5 enemies.
    Profile().SelectedMission(2);
    engine::Scene& scene = LoadLevel();
    Frames(1);
    GameController& controller = Controller();
    EXPECT_EQ(controller.totalEnemy, 5);
    EXPECT_EQ(controller.GameState, GameStates::PLAYING);
    EXPECT_TRUE(controller.PlayWindow->activeSelf());
    EXPECT_TRUE(controller.PlayerObj->activeSelf());
    EXPECT_FALSE(Named(scene, "hitmarker")->activeSelf());
}

TEST_F(GameControllerTest, StartPointsRotateThroughAllTenAndBackToZero) {
    // The bound is inclusive on purpose: the eleventh start shows the wrap, since 10 % 10 is 0
    // again.
    for (int start = 0; start <= GameController::StartPointCount; ++start) {
        engine::Scene& scene = LoadLevel();
        Frames(1);
        const int expected = start % GameController::StartPointCount;
        // The start points lie 10 units apart along x. The fourth start uses point 3, so the
        // player stands at x = 30 and 4 is stored for the next level.
        EXPECT_FLOAT_EQ(Named(scene, "Player")->transform().position().x, expected * 10.0f) << "level start " << start;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LOCATION_P"), (expected + 1) % 10);
    }
}

TEST_F(GameControllerTest, AStartPointOutsideTheRangeIsReadAsZeroReportedAndLeftAlone) {
    // 10 is the first value past the last index, 9. Unlike a valid value, none of these is
    // advanced or overwritten.
    for (const int stored : {10, -1, std::numeric_limits<int32_t>::max()}) {
        // Cleared in each round so that the count of 1 belongs to this value alone.
        engine::Log::Clear();
        engine::PlayerPrefs::SetInt("LOCATION_P", stored);
        engine::Scene& scene = LoadLevel();
        Frames(1);
        EXPECT_FLOAT_EQ(Named(scene, "Player")->transform().position().x, 0) << stored;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LOCATION_P"), stored);
        EXPECT_EQ(LogCount("LOCATION_P"), 1) << stored;
    }
}

TEST_F(GameControllerTest, TooFewStartPointsLeaveThePlayerWhereTheSceneHasIt) {
    // 7 is a valid stored value, but the list is cut to 3 points. The player is not moved to
    // another point; he stays at x = 0, active, and the log names the point.
    engine::PlayerPrefs::SetInt("LOCATION_P", 7);
    engine::Scene& scene = LoadLevel([](engine::Scene&, GameController& controller) { controller.playerPoints.resize(3); });
    Frames(1);
    EXPECT_FLOAT_EQ(Named(scene, "Player")->transform().position().x, 0);
    EXPECT_TRUE(Controller().PlayerObj->activeSelf());
    EXPECT_EQ(LogCount("Start point 7"), 1);
}

TEST_F(GameControllerTest, ReachingTheTargetCompletesAndTheWindowOpensOneSecondLater) {
    LoadLevel();
    Frames(1);
    GameController& controller = Controller();
    // Three deaths reach the default mission's target. Each one also takes 1 off
    // TotalNPCSpawnedInThisLevel, which starts at 0 here and so ends at -3.
    controller.CountEnemyDeath(true);
    controller.CountEnemyDeath(false);
    controller.CountEnemyDeath(false);
    EXPECT_EQ(controller.cash, 90);
    EXPECT_EQ(controller.headShots, 1);
    EXPECT_EQ(controller.TotalNPCSpawnedInThisLevel, -3);
    EXPECT_EQ(controller.GameState, GameStates::PLAYING) << "the test is made in the next frame";
    Frames(1);
    EXPECT_EQ(controller.GameState, GameStates::COMPLETED);
    const float completedAt = controller.timer;
    // 59 frames are just short of the one-second delay, and the next frame completes it. Checking
    // both sides pins down the moment the windows change.
    Frames(59);
    EXPECT_TRUE(controller.PlayWindow->activeSelf());
    EXPECT_FALSE(controller.CompleteWindow->activeSelf());
    Frames(1);
    EXPECT_FALSE(controller.PlayWindow->activeSelf());
    EXPECT_TRUE(controller.CompleteWindow->activeSelf());
    EXPECT_FLOAT_EQ(controller.timer, completedAt) << "the clock stops once the level is completed";
}

TEST_F(GameControllerTest, PausingStopsTheClockAndResumingContinuesIt) {
    LoadLevel();
    Frames(30);
    GameController& controller = Controller();
    controller.doAction(ActionType::PAUSE);
    EXPECT_FALSE(controller.PlayWindow->activeSelf());
    EXPECT_TRUE(controller.PausedWindow->activeSelf());
    const float pausedAt = controller.timer;
    // Two seconds of frames pass while the game is paused, and the timer must not move at all.
    Frames(120);
    EXPECT_FLOAT_EQ(controller.timer, pausedAt);
    controller.doAction(ActionType::RESUME);
    EXPECT_TRUE(controller.PlayWindow->activeSelf());
    Frames(1);
    EXPECT_GT(controller.timer, pausedAt);
}

TEST_F(GameControllerTest, SceneActionsNameTheSceneAndOpenTheLoadingWindow) {
    LoadLevel();
    Frames(1);
    const struct {
        ActionType action;
        const char* scene;
    } cases[] = {{ActionType::NEXT, "Game"}, {ActionType::RESTART, "Game"}, {ActionType::HOME, "Menu"}, {ActionType::STORE, "Store"}};
    for (const auto& c : cases) {
        // Both results are reset before each action, so no row can pass on what the previous one
        // left behind.
        LoadingScreen::sceneName.clear();
        Controller().LoadingWindow->SetActive(false);
        Controller().doAction(c.action);
        EXPECT_EQ(LoadingScreen::sceneName, c.scene);
        EXPECT_TRUE(Controller().LoadingWindow->activeSelf());
        EXPECT_EQ(Controller().GameState, GameStates::PLAYING);
    }
    // Raw numbers that the table does not use are cast to the action type; doAction() must leave
    // the state as it was.
    Controller().doAction(static_cast<ActionType>(8));
    Controller().doAction(static_cast<ActionType>(-1));
    EXPECT_EQ(Controller().GameState, GameStates::PLAYING);
}

TEST_F(GameControllerTest, DeathDuringTheCompletionDelayOpensBothWindowsButCreditsOnce) {
    LoadLevel();
    Frames(1);
    GameController& controller = Controller();
    // Completing starts a delayed window change, and failing within that second sets the state
    // without cancelling it. The completion window opens by frame 60 and the failure window by
    // frame 180, yet the level's cash can be claimed only once.
    controller.doAction(ActionType::COMPLETE);
    controller.doAction(ActionType::FAIL);
    EXPECT_EQ(controller.GameState, GameStates::FAILED);
    Frames(60);
    EXPECT_TRUE(controller.CompleteWindow->activeSelf());
    Frames(120);
    EXPECT_TRUE(controller.FailedWindow->activeSelf());
    EXPECT_TRUE(controller.ClaimLevelCash());
    EXPECT_FALSE(controller.ClaimLevelCash());
}

TEST_F(GameControllerTest, TheSoundSwitchSetsTheMasterVolume) {
    ProfileManager::init();
    // The switch takes effect on the volume at level start, which is why the level is loaded again
    // after each change. init() must come first, since the settings are reached through a static
    // pointer.
    ProfileManager::setttings->SoundIsOn(false);
    LoadLevel();
    Frames(1);
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    ProfileManager::setttings->SoundIsOn(true);
    LoadLevel();
    Frames(1);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(GameControllerTest, CountersSaturateAtTheTopOfTheRange) {
    LoadLevel();
    Frames(1);
    GameController& controller = Controller();
    // Leaves less room than the head shot's reward needs. Both counters must stop at the maximum,
    // as signed overflow would be undefined behaviour.
    controller.cash = std::numeric_limits<int32_t>::max() - 10;
    controller.enemyKilled = std::numeric_limits<int32_t>::max();
    controller.CountEnemyDeath(true);
    EXPECT_EQ(controller.cash, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(controller.enemyKilled, std::numeric_limits<int32_t>::max());
}

}  // namespace
