// How enemy soldiers hunt and fight: they find the player behind walls and inside buildings, follow a
// player who walks off, give up when they are not hunters, and fight from a distance, apart, from cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "KitFixture.h"
#include "platform/fpskit/EnemyDirector.h"

namespace {

using engine::Vec3;
using State = fpskit::EnemyAI::State;

constexpr int kFramesPerSecond = 60;

fpskit::EnemyAI& HunterAt(engine::Scene& scene, Vec3 where) {
    auto& enemy = *fpskit::BuildSoldier(scene, where).GetComponent<fpskit::EnemyAI>();
    enemy.huntPlayer = true;
    enemy.spawned = true;
    enemy.StartAI();
    return enemy;
}

// A building of four walls 3 m high with a 2 m doorway in its south (-z) wall.
void House(engine::Scene& scene, Vec3 centre, float size) {
    const float half = size / 2, side = (size - 2) / 2;
    fpskit::BuildBlock(scene, "North", centre + Vec3(0, 1.5f, half), {size, 3, 0.4f});
    fpskit::BuildBlock(scene, "East", centre + Vec3(half, 1.5f, 0), {0.4f, 3, size});
    fpskit::BuildBlock(scene, "West", centre + Vec3(-half, 1.5f, 0), {0.4f, 3, size});
    fpskit::BuildBlock(scene, "SouthLeft", centre + Vec3(-half + side / 2, 1.5f, -half), {side, 3, 0.4f});
    fpskit::BuildBlock(scene, "SouthRight", centre + Vec3(half - side / 2, 1.5f, -half), {side, 3, 0.4f});
}

class EnemyBehaviourTest : public KitFixture {
protected:
    // Runs until the condition holds, at most the given seconds; the player cannot die meanwhile.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
            Player().HitPoints(Player().MaxHitPoints());
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    float DistanceToPlayer(const fpskit::EnemyAI& enemy) { return glm::distance(enemy.transform().position(), Player().transform().position()); }
};

TEST_F(EnemyBehaviourTest, HuntersFindThePlayerBehindWallsAndThroughDoorways) {
    struct Case {
        const char* what;
        Vec3 house;
        Vec3 hunter;
        // The player walks in by the first place to the second.
        Vec3 via;
        Vec3 player;
    };
    const Case cases[] = {
        // The player inside a building; the hunter starts behind it and must come round to the door.
        {"player in the building", {0, 0, 12}, {0, 0, 30}, {0, 0, 12}, {0, 0, 12}},
        // The hunter inside a building, the player outside behind its back wall.
        {"hunter in the building", {0, 0, 12}, {2, 0, 13}, {0, 0, 22}, {0, 0, 22}},
        // The player pressed into a corner beside the doorway, the hunter outside it.
        {"player in a corner", {0, 0, 12}, {4.6f, 0, 6.9f}, {2, 0, 10}, {3.4f, 0, 8.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& scene = Arena([&](engine::Scene& s) { House(s, c.house, 8); });
        fpskit::EnemyAI& hunter = HunterAt(scene, c.hunter);
        Player().Teleport(c.via, 0);
        Frames(2);
        Player().Teleport(c.player, 0);
        EXPECT_TRUE(RunUntil([&] { return hunter.IsFighting(); }, 40)) << "state " << static_cast<int>(hunter.CurrentState());
        EXPECT_LT(DistanceToPlayer(hunter), fpskit::EnemyAI::kAttackRange);
    }
}

TEST_F(EnemyBehaviourTest, AHunterFollowsAPlayerWhoWalksAway) {
    auto& scene = Arena([](engine::Scene& s) { fpskit::BuildBlock(s, "Wall", {0, 1.5f, 20}, {30, 3, 0.5f}); });
    fpskit::EnemyAI& hunter = HunterAt(scene, {0, 0, 14});
    ASSERT_TRUE(RunUntil([&] { return hunter.IsFighting(); }, 10));
    // Off behind the long wall, out of sight: the hunter goes round after the player.
    Player().Teleport({0, 0, 32}, 0);
    EXPECT_TRUE(RunUntil([&] { return hunter.CurrentState() == State::Hunt; }, 5));
    EXPECT_TRUE(RunUntil([&] { return hunter.IsFighting() && hunter.transform().position().z > 20; }, 40));
}

TEST_F(EnemyBehaviourTest, AWatcherWhoLosesThePlayerSearchesThenGoesBackToWatching) {
    auto& scene = Arena([](engine::Scene& s) {
        fpskit::BuildBlock(s, "Wall", {0, 1.5f, 6}, {16, 3, 0.5f});
        auto& watcher = *fpskit::BuildSoldier(s, {0, 0, 14}).GetComponent<fpskit::EnemyAI>();
        watcher.standWatch = true;
    });
    fpskit::EnemyAI& watcher = *scene.FindObjectOfType<fpskit::EnemyAI>();
    // A shot heard from behind the wall: the watcher goes to look where it came from.
    watcher.HearShot({0, 0, 0});
    EXPECT_TRUE(RunUntil([&] { return watcher.CurrentState() == State::Search; }, 3));
    // The player leaves through the far side of the yard, out of its sight.
    Player().Teleport({-35, 0, -35}, 0);
    EXPECT_TRUE(RunUntil([&] { return watcher.CurrentState() == State::Watch; }, fpskit::EnemyAI::kGiveUpSeconds + 25));
}

TEST_F(EnemyBehaviourTest, AHunterInRangeOpensFireFromWhereItSeesThePlayer) {
    auto& scene = Arena();
    fpskit::EnemyAI& hunter = HunterAt(scene, {0, 0, 21});
    ASSERT_TRUE(RunUntil([&] { return hunter.CurrentState() == State::Attack; }, 2));
    EXPECT_GT(DistanceToPlayer(hunter), 19.0f);
    // It keeps its distance while it fights, neither rushing in nor staying out of its band.
    RunUntil([] { return false; }, 8);
    EXPECT_TRUE(hunter.IsFighting());
    EXPECT_GT(DistanceToPlayer(hunter), fpskit::EnemyAI::kHoldNear - 1.5f);
    EXPECT_LT(DistanceToPlayer(hunter), fpskit::EnemyAI::kHoldFar + 1.5f);
}

TEST_F(EnemyBehaviourTest, ASquadKeepsApartAndComesFromMoreThanOneSide) {
    auto& scene = Arena();
    std::vector<fpskit::EnemyAI*> squad;
    for (int i = 0; i < 4; ++i) squad.push_back(&HunterAt(scene, {static_cast<float>(i) * 0.8f - 1.2f, 0, 34}));
    RunUntil([&] { return std::all_of(squad.begin(), squad.end(), [](auto* e) { return e->IsFighting(); }); }, 30);
    RunUntil([] { return false; }, 4);
    float closest = 1e9f;
    float leftmost = 1e9f, rightmost = -1e9f;
    for (size_t i = 0; i < squad.size(); ++i) {
        const Vec3 at = squad[i]->transform().position();
        leftmost = std::min(leftmost, at.x);
        rightmost = std::max(rightmost, at.x);
        for (size_t j = i + 1; j < squad.size(); ++j) closest = std::min(closest, glm::distance(at, squad[j]->transform().position()));
    }
    EXPECT_GT(closest, 1.8f) << "soldiers bunch up";
    EXPECT_GT(rightmost - leftmost, 8.0f) << "they all came down the same line";
}

TEST_F(EnemyBehaviourTest, AFighterDucksBehindCoverBetweenBurstsAndPeeksOutAgain) {
    auto& scene = Arena([](engine::Scene& s) { fpskit::BuildBlock(s, "Crate", {3, 0.6f, 14}, {1.2f, 1.2f, 1.2f}); });
    fpskit::EnemyAI& soldier = HunterAt(scene, {2, 0, 16});
    EXPECT_TRUE(RunUntil([&] { return soldier.IsCrouching(); }, 15)) << "never took cover";
    EXPECT_TRUE(RunUntil([&] { return soldier.CurrentState() == State::Attack; }, 5)) << "never came out again";
}

TEST_F(EnemyBehaviourTest, AHitMakesASoldierFlinchTurnToTheShooterAndFallBackWhenHurt) {
    auto& scene = Arena();
    fpskit::EnemyAI& soldier = *fpskit::BuildSoldier(scene, {0, 0, 12}).GetComponent<fpskit::EnemyAI>();
    // Facing away from the player, who has not been seen.
    soldier.transform().rotation(engine::EulerDegrees(0, 0, 0));
    Frames(2);
    soldier.TakeDamage(65);
    EXPECT_TRUE(soldier.IsFlinching());
    RunUntil([&] { return !soldier.IsFlinching(); }, 1);
    const Vec3 ahead = soldier.transform().forward();
    EXPECT_LT(ahead.z, -0.5f) << "did not turn to the shooter";
    EXPECT_TRUE(RunUntil([&] { return soldier.CurrentState() == State::Retreat; }, 5));
    const float before = DistanceToPlayer(soldier);
    RunUntil([] { return false; }, 3);
    EXPECT_GT(DistanceToPlayer(soldier), before + 2);
}

}  // namespace
