// Enemy generators and soldier spawners against the level's population ceiling.
#include "LevelFixture.h"
#include "level/EnemyGenrator.h"
#include "level/LevelRules.h"
#include "level/SoldierSpawner.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/SpawnerPoint.h"

namespace {

// Builds a small level around one generator or one soldier spawner, runs frames of a sixtieth of a
// second and checks who appears. Both kinds count into the controller's
// TotalNPCSpawnedInThisLevel, which is compared with the population ceiling and lowered again by a
// kill. A test must call LoadGenerator or LoadSpawner first, because the matching pointer is null
// until then.
class SpawningTest : public LevelFixture {
protected:
    // A generator at the origin whose sleeping children stand at the given distances along x.
    EnemyGenrator& LoadGenerator(const std::vector<float>& distances, int32_t alreadyInPlay) {
        LoadLevel([&](engine::Scene& scene, GameController& controller) {
            engine::GameObject& holder = scene.CreateObject("EnemyGenrator");
            generator = &holder.AddComponent<EnemyGenrator>();
            generator->playerObj = controller.PlayerObj;
            for (size_t i = 0; i < distances.size(); ++i) {
                engine::GameObject& enemy = scene.CreateObject("Sleeper" + std::to_string(i), holder);
                enemy.transform().position({distances[i], 0, 0});
                // Put to sleep while the level is built, so an enemy found active later was woken
                // by the generator.
                enemy.SetActive(false);
            }
            // Every start point is the origin, so the distances are the player's.
            for (auto& point : controller.playerPoints) point->transform().position({0, 0, 0});
            // Presets the count without building any soldiers, so a test can start just below the
            // ceiling or right at it.
            controller.TotalNPCSpawnedInThisLevel = alreadyInPlay;
        });
        return *generator;
    }

    SoldierSpawner& LoadSpawner(float initialDelay, float delay, int templates) {
        LoadLevel([&](engine::Scene& scene, GameController&) {
            engine::GameObject& object = scene.CreateObject("SoldierSpawner");
            object.transform().position({0, 0.1f, 20});
            object.AddComponent<fpskit::SpawnerPoint>();
            spawner = &object.AddComponent<SoldierSpawner>();
            spawner->initialDelayTime = initialDelay;
            spawner->spawnDelay = delay;
            // The templates all build the same soldier, so only their number matters: 0 gives the
            // spawner an empty list.
            for (int i = 0; i < templates; ++i) {
                spawner->NPCTemplates.push_back(engine::Template{"Soldier", [](engine::Scene& target) -> engine::GameObject& {
                                                                     return fpskit::BuildSoldier(target, {0, 0, 0});
                                                                 }});
            }
            fpskit::BuildBlock(scene, "Floor", {0, -0.5f, 0}, {200, 1, 200});
            scene.CreateObject("Rules").AddComponent<LevelRules>();
        });
        return *spawner;
    }

    // Counts the spawner's entries, which remain after a kill, so this is the number spawned so
    // far and not the number alive.
    int Spawned() const { return static_cast<int>(spawner->Npcs.size()); }

    EnemyGenrator* generator = nullptr;
    SoldierSpawner* spawner = nullptr;
};

TEST_F(SpawningTest, OneScanWakesEveryoneInReachEvenPastTheCeiling) {
    // Four in play is one below the ceiling, so the scan may begin. The ceiling is not checked
    // again for each enemy, hence 4 + 3 = 7.
    EnemyGenrator& wakes = LoadGenerator({10, 20, 30}, 4);
    Frames(1);
    EXPECT_EQ(Controller().TotalNPCSpawnedInThisLevel, 7);
    for (const auto& enemy : wakes.enemies) EXPECT_TRUE(enemy->activeSelf());
}

TEST_F(SpawningTest, ReachIncludesSixtyUnitsAndNoMore) {
    // The player stands at the origin, so these are the exact distances: 60 is still in reach,
    // 60.01 is not.
    EnemyGenrator& wakes = LoadGenerator({60, 60.01f}, 0);
    Frames(1);
    EXPECT_TRUE(wakes.enemies[0]->activeSelf());
    EXPECT_FALSE(wakes.enemies[1]->activeSelf());
    EXPECT_EQ(Controller().TotalNPCSpawnedInThisLevel, 1);
}

TEST_F(SpawningTest, AtTheCeilingNobodyWakes) {
    // The enemy is well within reach, so only the count of five can keep it asleep.
    EnemyGenrator& wakes = LoadGenerator({5}, 5);
    Frames(3);
    EXPECT_FALSE(wakes.enemies[0]->activeSelf());
}

TEST_F(SpawningTest, TheFirstSpawnWaitsForTheInitialDelayAndTheNextForTheInterval) {
    SoldierSpawner& spawns = LoadSpawner(10, 30, 1);
    // Ten seconds are 600 frames; the first soldier is due just after them, within two more.
    Frames(600);
    EXPECT_EQ(Spawned(), 0);
    Frames(2);
    ASSERT_EQ(Spawned(), 1);
    const fpskit::EnemyAI& first = *spawns.Npcs[0];
    EXPECT_TRUE(first.huntPlayer);
    EXPECT_TRUE(first.spawned);
    EXPECT_FALSE(first.patrol);
    EXPECT_TRUE(first.spawnerPoint);
    EXPECT_EQ(Controller().TotalNPCSpawnedInThisLevel, 1);
    // 29 seconds pass without a second soldier; the next 62 frames carry the total just past the
    // 30-second interval.
    Frames(60 * 29);
    EXPECT_EQ(Spawned(), 1);
    Frames(62);
    EXPECT_EQ(Spawned(), 2);
}

TEST_F(SpawningTest, NoSpawnAtTheCeilingAndTheNextFrameAfterAPlaceFrees) {
    LoadSpawner(0, 1, 2);
    Frames(1);
    Controller().TotalNPCSpawnedInThisLevel = Controller().GlobalPopulationlimit;
    // Three seconds let the one-second interval run out several times with no place free. The
    // spawn stays due, so it comes in the very next frame after the count drops and does not wait
    // for another interval.
    Frames(180);
    EXPECT_EQ(Spawned(), 0);
    Controller().TotalNPCSpawnedInThisLevel -= 1;
    Frames(1);
    EXPECT_EQ(Spawned(), 1);
}

TEST_F(SpawningTest, FrozenTimeHoldsTheInitialWait) {
    LoadSpawner(1, 30, 1);
    Frames(1);
    engine::Time::timeScale(0);
    // 300 frames would be five seconds, far more than the one-second wait, but none of it counts
    // while time is frozen. The 62 frames afterwards are enough on their own.
    Frames(300);
    EXPECT_TRUE(spawner->isPaused);
    engine::Time::timeScale(1);
    Frames(62);
    EXPECT_EQ(Spawned(), 1);
}

TEST_F(SpawningTest, ASpawnerWithoutTemplatesReportsOnceAndGoesOn) {
    LoadSpawner(0, 1, 0);
    // Two seconds with a one-second interval give the spawner more than one occasion to complain,
    // yet one line is expected.
    Frames(120);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_EQ(LogCount("SoldierSpawner 'SoldierSpawner' has no templates"), 1);
}

TEST_F(SpawningTest, AKillLowersTheCountButTheSpawnerKeepsItsEntry) {
    // The 100-second interval keeps a second soldier from appearing and disturbing the counts
    // after the kill.
    SoldierSpawner& spawns = LoadSpawner(0, 100, 1);
    Frames(3);
    ASSERT_EQ(Spawned(), 1);
    ProfileManager::init();
    spawns.Npcs[0]->Kill(false);
    Frames(1);
    EXPECT_EQ(Controller().TotalNPCSpawnedInThisLevel, 0);
    EXPECT_EQ(Controller().enemyKilled, 1);
    EXPECT_EQ(spawns.Npcs.size(), 1u);
}

}  // namespace
