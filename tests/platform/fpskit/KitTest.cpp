// The kit's rules as the game sees them: weapons and ammunition, head shots, armor, healing, enemies.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "platform/engine/Time.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/fpskit/Projectile.h"
#include "platform/fpskit/SpawnerPoint.h"

namespace {

using engine::Vec3;

fpskit::EnemyAI& SoldierAt(engine::Scene& scene, Vec3 where) {
    auto& soldier = fpskit::BuildSoldier(scene, where);
    return *soldier.GetComponent<fpskit::EnemyAI>();
}

class KitTest : public KitFixture {};

TEST_F(KitTest, PistolLoadsFromReserveSpendsOneBulletPerShotAndKeepsItsRate) {
    Arena();
    fpskit::Weapon& pistol = *Carrier().CurrentWeapon();
    ASSERT_EQ(pistol.Number(), 2);
    EXPECT_EQ(pistol.LoadedBullets(), 0);
    // Drawn with an empty clip and a reserve, it is loading already: the trigger waits for the reload.
    EXPECT_TRUE(pistol.IsReloading());
    EXPECT_FALSE(Carrier().Fire());
    ASSERT_TRUE(FireOnce());
    EXPECT_EQ(pistol.LoadedBullets(), 9);
    EXPECT_EQ(pistol.ReserveAmmo(), 15);
    EXPECT_FALSE(Carrier().Fire());  // cooling down
    for (int i = 0; i < 24; ++i) ASSERT_TRUE(FireOnce()) << i;
    EXPECT_EQ(Rules().shots, 25);
    EXPECT_EQ(pistol.LoadedBullets() + pistol.ReserveAmmo(), 0);
    EXPECT_FALSE(FireOnce(120));
    EXPECT_EQ(Rules().shots, 25);
}

TEST_F(KitTest, EachWeaponSoundsItsOwnShotReloadAndDryTriggerAndAnEmptyDrawLoads) {
    Arena();
    fpskit::Weapon& pistol = Carrier().Slot(2);
    pistol.Stats({"M1911", fpskit::WeaponKind::Firearm, 75, 100, 0.1f, 10, "shot_pistol", "reload_pistol", "empty_click"});
    const auto played = [&](const std::string& clip) { return headless->silentAudio().TimesPlayed(clip); };
    // Away and back: taken up empty with a reserve, it loads at once with its own reload sound.
    Carrier().SelectWeapon(0);
    pistol.LoadedBullets(0);
    headless->silentAudio().ForgetPlayed();
    ASSERT_TRUE(Carrier().SelectWeapon(2));
    EXPECT_TRUE(pistol.IsReloading());
    EXPECT_EQ(played("reload_pistol"), 1);
    ASSERT_TRUE(FireOnce());
    EXPECT_EQ(played("shot_pistol"), 1);
    // Nothing left anywhere: the trigger clicks dry, once per pull rather than every frame it is held.
    pistol.LoadedBullets(0);
    pistol.ReserveAmmo(0);
    Frames(10);
    headless->silentAudio().ForgetPlayed();
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(Carrier().Fire());
        Frames(1);
    }
    EXPECT_GE(played("empty_click"), 1);
    EXPECT_LE(played("empty_click"), 2);
    EXPECT_FALSE(pistol.IsReloading());
}

TEST_F(KitTest, WeaponSelectionRefusesUnownedSlotsAndWraps) {
    Arena();
    auto& carrier = Carrier();
    EXPECT_FALSE(carrier.SelectWeapon(5));
    EXPECT_FALSE(carrier.SelectWeapon(15));
    EXPECT_FALSE(carrier.SelectWeapon(-1));
    EXPECT_EQ(carrier.CurrentWeaponNumber(), 2);
    carrier.NextWeapon();
    EXPECT_EQ(carrier.CurrentWeaponNumber(), 10);
    carrier.NextWeapon();
    EXPECT_EQ(carrier.CurrentWeaponNumber(), 0);
    carrier.PreviousWeapon();
    EXPECT_EQ(carrier.CurrentWeaponNumber(), 10);
    // The first weapon falls back to the unarmed slot when it is not owned.
    carrier.FirstWeapon(7);
    carrier.SelectFirstWeapon();
    EXPECT_EQ(carrier.CurrentWeaponNumber(), 0);
    EXPECT_FALSE(carrier.Fire());
}

TEST_F(KitTest, HeadShotFlagFollowsThePlayersLastBodyPartHit) {
    auto& scene = Arena([](engine::Scene& s) {
        SoldierAt(s, {0, 0, 10}).standWatch = true;
        SoldierAt(s, {5, 0, 10}).standWatch = true;
        SoldierAt(s, {-5, 0, 10}).standWatch = true;
    });
    auto soldiers = scene.FindObjectsOfType<fpskit::EnemyAI>();
    ASSERT_EQ(soldiers.size(), 3u);
    auto part = [&](fpskit::EnemyAI* enemy, const char* name) {
        return enemy->transform().Find(name)->gameObject().GetComponent<fpskit::BodyPart>();
    };
    // The player's pistol aimed at the head kills through the head multiplier.
    Player().LookAt(part(soldiers[0], "NeckHead")->transform().position());
    Frames(20);
    ASSERT_TRUE(FireOnce());
    ASSERT_TRUE(soldiers[0]->IsDead());
    // A head hit by someone else does not count; a later explosion leaves the player's torso flag.
    part(soldiers[1], "NeckHead")->Hit(10, true);
    part(soldiers[1], "Torso")->Hit(10, false);
    soldiers[1]->TakeDamage(500);
    part(soldiers[2], "NeckHead")->Hit(10, true);
    soldiers[2]->TakeDamage(500);
    soldiers[2]->Kill(false);
    ASSERT_EQ(Rules().deaths, (std::vector<bool>{true, false, true}));
}

// A swing that passes beside a soldier strikes the part of him nearest to the blade's sweep, not whichever
// part the physics happens to list first.
TEST_F(KitTest, AMeleeSwingBesideASoldierStrikesHisNearestBodyPart) {
    auto& scene = Arena([](engine::Scene& s) { SoldierAt(s, {0.8f, 0, 1.2f}); });
    auto& soldier = *scene.FindObjectOfType<fpskit::EnemyAI>();
    soldier.enabled(false);
    Carrier().Slot(9).Owned(true);
    ASSERT_TRUE(Carrier().SelectWeapon(9));
    Frames(60);
    ASSERT_TRUE(FireOnce());
    // The arm beside the line of sight took the blow at the limbs' multiplier; a head would have killed.
    EXPECT_FALSE(soldier.IsDead());
    EXPECT_NEAR(soldier.HitPoints(), fpskit::EnemyAI::kStartHitPoints - 100 * 0.6f, 1e-3f);
}

TEST_F(KitTest, ArmorTakesDamageFirstAndHealOnlyHelpsTheLiving) {
    Arena({}, true);
    auto& player = Player();
    EXPECT_EQ(player.HitPoints(), 200);
    EXPECT_EQ(player.ArmorPoints(), 100);
    player.Damage(120);
    EXPECT_EQ(player.ArmorPoints(), -20);
    EXPECT_EQ(player.HitPoints(), 200);
    player.Damage(60);
    EXPECT_EQ(player.HitPoints(), 140);
    player.Heal(100, false);
    EXPECT_EQ(player.HitPoints(), 200);
    player.Heal(-500, false);
    EXPECT_EQ(player.HitPoints(), 1);
    EXPECT_FALSE(player.IsDead());
    player.Heal(-5, true);
    EXPECT_TRUE(player.IsDead());
    player.Damage(10);
    player.Heal(50, false);
    EXPECT_LT(player.HitPoints(), 1);
    EXPECT_EQ(Rules().playerDeaths, 1);
}

TEST_F(KitTest, GrenadeDamageFallsOffWithDistance) {
    EXPECT_FLOAT_EQ(fpskit::Grenade::DamageAt(100, 0), 100);
    EXPECT_FLOAT_EQ(fpskit::Grenade::DamageAt(100, fpskit::Grenade::kBlastRadius / 2), 50);
    EXPECT_FLOAT_EQ(fpskit::Grenade::DamageAt(100, fpskit::Grenade::kBlastRadius), 0);
    EXPECT_FLOAT_EQ(fpskit::Grenade::DamageAt(100, -1), 0);
}

TEST_F(KitTest, ThrownGrenadeExplodesAfterItsFuseAndKillsNearbySoldiers) {
    auto& scene = Arena([](engine::Scene& s) { SoldierAt(s, {0, 0, 6}).standWatch = true; });
    auto* soldier = scene.FindObjectOfType<fpskit::EnemyAI>();
    soldier->HitPoints(20);
    ASSERT_TRUE(Carrier().SelectWeapon(10));
    Frames(30);
    Player().Look(0, 20);
    ASSERT_TRUE(FireOnce());
    Frames(static_cast<int>(fpskit::Grenade::kFuseSeconds * 60) - 10);
    EXPECT_FALSE(soldier->IsDead());
    Frames(20);
    EXPECT_TRUE(soldier->IsDead());
    EXPECT_EQ(Rules().deaths, (std::vector<bool>{false}));
}

TEST_F(KitTest, WatchingSoldierSpotsHuntsAndShootsThePlayer) {
    auto& scene = Arena([](engine::Scene& s) {
        auto& enemy = SoldierAt(s, {0, 0, 8});
        enemy.standWatch = true;
        enemy.transform().rotation(engine::EulerDegrees(0, 180, 0));
    });
    auto* soldier = scene.FindObjectOfType<fpskit::EnemyAI>();
    // Long enough that the spread cannot miss every shot.
    Frames(60 * 10);
    EXPECT_EQ(soldier->CurrentState(), fpskit::EnemyAI::State::Attack);
    EXPECT_LT(Player().HitPoints(), 200);
    EXPECT_GT(Player().HitPoints(), 100);  // mission 1: fair, not instant
}

TEST_F(KitTest, HunterPathsAroundAWallAndSpawnerPointTracksItUntilDeath) {
    auto& scene = Arena([](engine::Scene& s) {
        fpskit::BuildBlock(s, "Wall", {0, 1.5f, 8}, {12, 3, 0.5f});
        auto& point = s.CreateObject("Spawner");
        point.AddComponent<fpskit::SpawnerPoint>();
    });
    engine::GameObject& spawned = fpskit::BuildSoldier(scene, {0, 0, 16});
    auto& enemy = *spawned.GetComponent<fpskit::EnemyAI>();
    enemy.spawnerPoint = scene.Find("Spawner")->GetComponent<fpskit::SpawnerPoint>();
    enemy.huntPlayer = true;
    enemy.spawned = true;
    enemy.StartAI();
    EXPECT_EQ(enemy.spawnerPoint->AliveCount(), 1);
    Frames(60 * 12);
    EXPECT_EQ(enemy.CurrentState(), fpskit::EnemyAI::State::Attack);
    EXPECT_LT(glm::distance(spawned.transform().position(), Vec3(0)), 15.0f);
    enemy.Kill(true);
    EXPECT_EQ(scene.Find("Spawner")->GetComponent<fpskit::SpawnerPoint>()->AliveCount(), 0);
    EXPECT_EQ(Rules().deaths, (std::vector<bool>{true}));
    enemy.Kill(false);
    EXPECT_EQ(Rules().deaths.size(), 1u);
}

TEST_F(KitTest, ShotsAreHeardWithinHearingRadiusOnly) {
    auto& scene = Arena([](engine::Scene& s) {
        auto& near = SoldierAt(s, {20, 0, -20});
        near.transform().rotation(engine::EulerDegrees(0, 45, 0));
        auto& far = SoldierAt(s, {0, 0, -39});
        far.transform().rotation(engine::EulerDegrees(0, 180, 0));
    });
    Frames(30);
    FireOnce();
    Frames(5);
    auto enemies = scene.FindObjectsOfType<fpskit::EnemyAI>();
    EXPECT_NE(enemies[0]->CurrentState(), fpskit::EnemyAI::State::Idle);
    EXPECT_EQ(enemies[1]->CurrentState(), fpskit::EnemyAI::State::Idle);
}

}  // namespace
