// The "Game" scene's content: start points in reach of sleeping enemies, generators and spawners,
// the HUD's named widgets and the windows the controller switches.
#include <glm/geometric.hpp>

#include "LevelFixture.h"
#include "ads/AdController.h"
#include "level/Dialogue.h"
#include "level/EnemyGenrator.h"
#include "level/PlayScreen.h"
#include "level/Player_auto_fire.h"
#include "level/SoldierSpawner.h"
#include "data/ProfileManager.h"
#include "data/UserProfile.h"
#include "scenes/GameScenes.h"
#include "scenes/MissionPace.h"
#include "platform/fpskit/SpawnerPoint.h"

namespace {

// Loads the real scene builder in place of the small test level. Most tests inspect the scene as
// built; the one about the HUD also runs frames so that start-up code can fill in the texts.
class GameSceneTest : public LevelFixture {
protected:
    engine::Scene& Build() { return LoadScene("Game", BuildGameScene); }
};

TEST_F(GameSceneTest, EveryStartPointHasASleepingEnemyWithinReach) {
    engine::Scene& scene = Build();
    const GameController& controller = *scene.FindObjectOfType<GameController>(true);
    ASSERT_GE(controller.playerPoints.size(), 10u);
    const auto generators = scene.FindObjectsOfType<EnemyGenrator>(true);
    ASSERT_GE(generators.size(), 2u);
    // The sleeping soldiers are children of the generators, so their number is the sum of the
    // child counts. Mission 1 is the default, so it must match that mission's pace.
    int waiting = 0;
    for (const EnemyGenrator* generator : generators) waiting += generator->transform().childCount();
    EXPECT_EQ(waiting, gamescene::MissionPace::For(1).waitingSoldiers);
    // Indexing up to 9 relies on the size assertion above. Each point needs an enemy within the
    // wake distance of the point itself, from whichever generator, or a player starting there
    // would wake nobody.
    for (int i = 0; i < 10; ++i) {
        const engine::Vec3 start = controller.playerPoints[i]->transform().position();
        int inReach = 0;
        for (const EnemyGenrator* generator : generators) {
            for (const engine::Transform* enemy : generator->transform().children()) {
                inReach += glm::distance(enemy->position(), start) <= EnemyGenrator::WakeDistance ? 1 : 0;
            }
        }
        EXPECT_GT(inReach, 0) << "start point " << i;
    }
    EXPECT_EQ(controller.GlobalPopulationlimit, 5);
}

// Later missions wait with more soldiers and send the others closer together, from all four corners.
TEST_F(GameSceneTest, LaterMissionsBringMoreSoldiersSoonerFromEveryCorner) {
    struct Case {
        int32_t mission;
        int waiting;
    };
    // Starts so high that the first mission passes. After that, every spawner must have a strictly
    // shorter delay than the first spawner of the mission before.
    float previousDelay = 1e9f;
    for (const Case c : {Case{1, 2}, Case{10, 3}, Case{30, 7}}) {
        SCOPED_TRACE(c.mission);
        ProfileManager::init();
        // Has to be set before Build(), because the builder sizes the waiting groups and the spawn
        // delays by the selected mission.
        ProfileManager::userProfile->SelectedMission(c.mission);
        engine::Scene& scene = Build();
        int waiting = 0;
        for (const EnemyGenrator* generator : scene.FindObjectsOfType<EnemyGenrator>(true)) waiting += generator->transform().childCount();
        EXPECT_EQ(waiting, c.waiting);
        const auto spawners = scene.FindObjectsOfType<SoldierSpawner>(true);
        ASSERT_EQ(spawners.size(), 4u);
        // The limits start far outside the map so that the first spawner replaces all four. A
        // spread of more than 60 on both axes then rules out spawners bunched together or lined up
        // along one side.
        float left = 1e9f, right = -1e9f, south = 1e9f, north = -1e9f;
        for (const SoldierSpawner* spawner : spawners) {
            EXPECT_LT(spawner->spawnDelay, previousDelay);
            const engine::Vec3 at = spawner->transform().position();
            left = std::min(left, at.x), right = std::max(right, at.x), south = std::min(south, at.z), north = std::max(north, at.z);
        }
        EXPECT_GT(right - left, 60.0f);
        EXPECT_GT(north - south, 60.0f);
        previousDelay = spawners.front()->spawnDelay;
    }
}

TEST_F(GameSceneTest, SpawnersCarryTemplatesAndSpawnerPoints) {
    engine::Scene& scene = Build();
    const auto spawners = scene.FindObjectsOfType<SoldierSpawner>(true);
    // Without a minimum number, the loop below would also pass for a scene that has no spawners.
    ASSERT_GE(spawners.size(), 2u);
    for (const SoldierSpawner* spawner : spawners) {
        EXPECT_FALSE(spawner->NPCTemplates.empty());
        EXPECT_NE(spawner->GetComponent<fpskit::SpawnerPoint>(), nullptr);
    }
}

TEST_F(GameSceneTest, TheLevelStartsWithTheHudUpAndEveryOtherWindowDown) {
    engine::Scene& scene = Build();
    // Runs the start-up code, which hides the windows and fills the ammunition text checked below.
    Frames(2);
    for (const char* name : {"PlayWindow", "dialogueBox", "TxtEnemy", "TxtTimer", "TxtAmmo", "healthBar", "armorBar", "weaponIcon",
                             "HealthCount", "MiniMap", "ZoomCamButton", "FireButton", "crosshair"}) {
        EXPECT_NE(scene.Find(name), nullptr) << name;
    }
    for (const char* name : {"PausedWindow", "CompleteWindow", "FailedWindow", "LoadingWindow", "zoomMap", "buyAmmo", "buyHealth",
                             "hitmarker", "testFps"}) {
        // Find() does not return hidden objects, while Named() does. Both checks are needed:
        // Find() alone would also give null for a widget that was never created or has another
        // name.
        EXPECT_EQ(scene.Find(name), nullptr) << name << " should start hidden";
        EXPECT_NE(Named(scene, name), nullptr) << name;
    }
    const PlayScreen& hud = *scene.FindObjectOfType<PlayScreen>();
    // One icon for each index of the weapon catalogue, 0 to 14, so a new weapon needs an icon here
    // too.
    EXPECT_EQ(hud.weaponsIcon.size(), 15u);
    // A new profile has 100 rounds for weapon 2. None is in the magazine yet, so the read-out
    // shows 0 loaded and 100 in reserve.
    EXPECT_EQ(hud.TxtAmmo->text, "0 / 100") << "the seeded pistol, not yet loaded";
    EXPECT_EQ(scene.FindObjectOfType<Dialogue>(true)->sentences.size(), 3u);
    EXPECT_NE(scene.FindObjectOfType<AdController>(true), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Player_auto_fire>(true), nullptr);
}

}  // namespace
