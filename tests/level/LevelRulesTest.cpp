// The game's rules inside the kit: weapon and armor set-up, spent ammunition, armor soaking damage,
// the kill pay with its popup, and the player's death failing the level.
#include "LevelFixture.h"
#include "level/LevelRules.h"
#include "level/ScoreFX.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace {

// Puts a kit player and one soldier on a floor and lets LevelRules tie them to the stored record
// and the controller. Tests change the record before LoadArena, because the weapons and armor are
// set up from it as the level starts. Afterwards they act on the kit objects and read the result
// from the record, the preferences or the controller.
class LevelRulesTest : public LevelFixture {
protected:
    void LoadArena() {
        LoadLevel([](engine::Scene& scene, GameController& controller) {
            fpskit::BuildBlock(scene, "Floor", {0, -0.5f, 0}, {200, 1, 200});
            // The bare player goes first, while PlayerObj still points at it; the accessors below
            // then reach the kit player through the same field.
            scene.Destroy(*controller.PlayerObj);
            controller.PlayerObj = &fpskit::BuildPlayer(scene, {0, 0.1f, 0}, false);
            controller.gameObject().AddComponent<LevelRules>();
            engine::GameObject& soldier = fpskit::BuildSoldier(scene, {0, 0.1f, 30});
            // The template is a factory for the popup a kill creates. It builds in the scene it is
            // handed and adds ScoreFX, the component by which the tests find the popup.
            soldier.GetComponent<fpskit::EnemyAI>()->scorePopup = engine::Template{"ScorePopup", [](engine::Scene& s) -> engine::GameObject& {
                engine::GameObject& popup = s.CreateObject("ScorePopup");
                popup.AddComponent<ScoreFX>();
                return popup;
            }};
        });
        Frames(2);
    }
    fpskit::PlayerCharacter& Player() { return *Controller().PlayerObj->GetComponent<fpskit::PlayerCharacter>(); }
    fpskit::WeaponCarrier& Carrier() { return *Controller().PlayerObj->GetComponent<fpskit::WeaponCarrier>(); }
    fpskit::EnemyAI& Enemy() { return *engine::FindObjectOfType<fpskit::EnemyAI>(); }
};

TEST_F(LevelRulesTest, WeaponsComeFromTheRecordAndAStoredUnarmedSlotBecomesThePistol) {
    Profile().SelectedWeapon(0);
    Profile().WeaponProfile()[5].IsBought(true);
    Profile().WeaponProfile()[5].Ammo(77);
    LoadArena();
    EXPECT_EQ(Profile().SelectedWeapon(), 2);
    // Read from the preferences as well as the profile, which shows that the replacement weapon
    // was stored and not just held in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetString("selectedWeapon"), "2");
    EXPECT_EQ(Carrier().CurrentWeaponNumber(), 2);
    EXPECT_TRUE(Carrier().Slot(5).Owned());
    EXPECT_EQ(Carrier().Slot(5).ReserveAmmo(), 77);
    // Stored ammunition goes to the reserve, never into the clip: 77 stored gives 77 in reserve
    // and 0 loaded.
    EXPECT_EQ(Carrier().Slot(5).LoadedBullets(), 0);
    EXPECT_FALSE(Carrier().Slot(6).Owned());
    EXPECT_EQ(Carrier().Slot(5).Stats().clipSize, 30);
}

TEST_F(LevelRulesTest, AnUnownedSelectedWeaponStartsUnarmed) {
    // Weapon 7 was not bought. Unlike a stored 0, which turns into weapon 2, this selection falls
    // back to slot 0.
    Profile().SelectedWeapon(7);
    LoadArena();
    EXPECT_EQ(Carrier().CurrentWeaponNumber(), 0);
}

TEST_F(LevelRulesTest, EveryShotSpendsOneStoredBullet) {
    LoadArena();
    // The clip starts empty, so nothing could be fired without a reload. The 120 frames, two
    // seconds at 60 a second, let it finish.
    Carrier().Reload();
    Frames(120);
    // Taken after the reload, so the difference below is the shot's alone.
    const int32_t before = Profile().WeaponProfile()[2].Ammo();
    ASSERT_TRUE(Carrier().Fire());
    EXPECT_EQ(Profile().WeaponProfile()[2].Ammo(), before - 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("ammo_2"), std::to_string(before - 1));
}

TEST_F(LevelRulesTest, ArmorTakesTheWholeHitWhileItLastsThenHitPointsDo) {
    Profile().Armor(true);
    LoadArena();
    EXPECT_FLOAT_EQ(Player().ArmorPoints(), 100);
    Player().Damage(120);
    // A hit is not split: 100 - 120 leaves -20 armor and the excess 20 never reaches the 200 hit
    // points. With armor used up, the next 30 comes off in full, 200 - 30 = 170.
    EXPECT_FLOAT_EQ(Player().ArmorPoints(), -20);
    EXPECT_FLOAT_EQ(Player().HitPoints(), 200);
    Player().Damage(30);
    EXPECT_FLOAT_EQ(Player().HitPoints(), 170);
}

TEST_F(LevelRulesTest, WithoutArmorDamageGoesToHitPointsAndDeathFailsTheLevel) {
    LoadArena();
    EXPECT_FLOAT_EQ(Player().ArmorPoints(), 0);
    Player().Damage(250);
    EXPECT_EQ(Controller().GameState, GameStates::FAILED);
}

TEST_F(LevelRulesTest, AHeadShotKillPaysFiftyAndItsPopupSaysSoThenGoes) {
    LoadArena();
    Enemy().Kill(true);
    EXPECT_EQ(Controller().cash, 50);
    EXPECT_EQ(Controller().headShots, 1);
    EXPECT_EQ(Controller().enemyKilled, 1);
    // The soldier was built directly and not counted as spawned, so its death takes the count from
    // 0 to -1.
    EXPECT_EQ(Controller().TotalNPCSpawnedInThisLevel, -1);
    Frames(1);
    ScoreFX* popup = engine::FindObjectOfType<ScoreFX>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Point, "Head Shot \n +50");
    // A little over two seconds of game time, by which the popup must have removed itself.
    Frames(125);
    EXPECT_EQ(engine::FindObjectOfType<ScoreFX>(), nullptr);
}

TEST_F(LevelRulesTest, ABodyKillPaysTwenty) {
    LoadArena();
    Enemy().Kill(false);
    Frames(1);
    EXPECT_EQ(Controller().cash, 20);
    EXPECT_EQ(Controller().headShots, 0);
    EXPECT_EQ(engine::FindObjectOfType<ScoreFX>()->Point, "+20");
}

}  // namespace
