// The HUD: bars, ammunition text, weapon tracking, the buy boxes and their purchases, health kits, pause.
#include "LevelFixture.h"
#include "level/LevelRules.h"
#include "level/PlayScreen.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/ui/Animator.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace {

// Builds the HUD by hand on the play window and drives it through frames and OnClick names. The
// screen reads the player, the weapon in hand and the controller, and shows them in its texts,
// bars and boxes; purchases go back into the record and the weapon. Tests set the record before
// LoadHud, and after changing live values they run a frame so that the screen catches up.
class PlayScreenTest : public LevelFixture {
protected:
    void LoadHud() {
        LoadLevel([this](engine::Scene& scene, GameController& controller) {
            fpskit::BuildBlock(scene, "Floor", {0, -0.5f, 0}, {200, 1, 200});
            scene.Destroy(*controller.PlayerObj);
            controller.PlayerObj = &fpskit::BuildPlayer(scene, {0, 0.1f, 0}, false);
            controller.gameObject().AddComponent<LevelRules>();
            engine::GameObject& window = *controller.PlayWindow;
            screen = &window.AddComponent<PlayScreen>();
            // Each text is a child of the play window, so it shows and hides with it.
            auto text = [&scene, &window](const char* name) { return &scene.CreateObject(name, window).AddComponent<engine::Text>(); };
            screen->TxtEnemy = text("TxtEnemy");
            screen->TxtTimer = text("TxtTimer");
            screen->TxtHealthCount = text("TxtHealthCount");
            screen->TxtAmmo = text("TxtAmmo");
            screen->TxtAmmoPrice = text("TxtAmmoPrice");
            screen->TxtAmmoToAdd = text("TxtAmmoToAdd");
            screen->healthBar = &scene.CreateObject("healthBar", window).AddComponent<engine::Image>();
            screen->armorBar = &scene.CreateObject("armorBar", window).AddComponent<engine::Image>();
            screen->weaponIcon = &scene.CreateObject("weaponIcon", window).AddComponent<engine::Image>();
            // The list is indexed by weapon number, so weapon 2 shows "weapon_2".
            for (int id = 0; id < 15; ++id) screen->weaponsIcon.push_back("weapon_" + std::to_string(id));
            screen->buyAmmo = &scene.CreateObject("buyAmmo", window);
            screen->buyHealth = &scene.CreateObject("buyHealth", window);
            engine::GameObject& count = scene.CreateObject("HealthCount", window);
            // Kept on the count because the screen signals a pulse through this animator's
            // ManualScale flag, which Pulsing() reads.
            count.AddComponent<engine::Animator>();
            screen->HealthCount = &count;
        });
        // Lets the level start and the screen find its player; Player() goes through that
        // reference and cannot be used earlier.
        Frames(2);
    }
    fpskit::PlayerCharacter& Player() { return *screen->playerCharacter; }
    fpskit::WeaponCarrier& Carrier() { return *Player().GetComponent<fpskit::WeaponCarrier>(); }
    bool Pulsing() const { return screen->HealthCount->GetComponent<engine::Animator>()->GetBool("ManualScale"); }

    // Null until LoadHud; the component belongs to the loaded scene.
    PlayScreen* screen = nullptr;
};

TEST_F(PlayScreenTest, ShowsBarsAmmunitionKillsAndTime) {
    LoadHud();
    Player().ArmorPoints(50);
    // 3725.4 seconds, which the clock shows as 62:05 because minutes do not roll over into hours.
    Controller().timer = 62 * 60 + 5.4f;
    Controller().enemyKilled = 7;
    Controller().totalEnemy = 13;
    Carrier().CurrentWeapon()->LoadedBullets(7);
    Carrier().CurrentWeapon()->ReserveAmmo(35);
    Frames(1);
    EXPECT_FLOAT_EQ(screen->healthBar->fillAmount, 1);
    // 50 of 100 armor points fill half the bar.
    EXPECT_FLOAT_EQ(screen->armorBar->fillAmount, 0.5f);
    EXPECT_EQ(screen->TxtAmmo->text, "7 / 35");
    EXPECT_EQ(screen->TxtEnemy->text, "07 / 13");
    EXPECT_EQ(screen->TxtTimer->text, "62:05");
    EXPECT_EQ(screen->weaponIcon->sprite, "weapon_2");
}

TEST_F(PlayScreenTest, MeleeShowsDashesAndGrenadesCountButNeverOfferAmmunition) {
    Profile().WeaponProfile()[9].IsBought(true);
    Profile().WeaponProfile()[10].IsBought(true);
    Profile().WeaponProfile()[10].Ammo(0);
    // Plenty of money, so the closed box below cannot be put down to a lack of cash.
    Profile().Cash(10000);
    LoadHud();
    ASSERT_TRUE(Carrier().SelectWeapon(9));
    // Half a second for the switch to finish and for the screen to notice the new weapon.
    Frames(30);
    EXPECT_EQ(screen->TxtAmmo->text, "-- / --");
    EXPECT_FALSE(screen->buyAmmo->activeSelf());
    // The screen also writes the tracked weapon back to the record.
    EXPECT_EQ(Profile().SelectedWeapon(), 9);
    EXPECT_EQ(screen->weaponIcon->sprite, "weapon_9");
    ASSERT_TRUE(Carrier().SelectWeapon(10));
    Frames(30);
    EXPECT_EQ(screen->TxtAmmo->text, "0 / 0");
    EXPECT_FALSE(screen->buyAmmo->activeSelf());
}

TEST_F(PlayScreenTest, AnEmptyFirearmOffersAmmunitionAndTheBuyFillsRecordAndWeapon) {
    Profile().WeaponProfile()[2].Ammo(0);
    // Exactly the price, so this also covers the limit: 100 is enough, and the purchase leaves 0.
    Profile().Cash(100);
    LoadHud();
    EXPECT_TRUE(screen->buyAmmo->activeSelf());
    EXPECT_EQ(screen->TxtAmmoPrice->text, "100");
    EXPECT_EQ(screen->TxtAmmoToAdd->text, "30");
    screen->OnClick("BUYAMMO");
    EXPECT_EQ(Profile().Cash(), 0);
    EXPECT_EQ(Profile().WeaponProfile()[2].Ammo(), 30);
    // The 30 rounds must reach both places. The record alone would leave the gun empty in this
    // level, and the gun alone would lose them with the save.
    EXPECT_EQ(Carrier().CurrentWeapon()->ReserveAmmo(), 30);
    // Checked before another frame runs: the click itself closes the box.
    EXPECT_FALSE(screen->buyAmmo->activeSelf());
    Frames(1);
    EXPECT_FALSE(screen->buyAmmo->activeSelf()) << "the box closes for good once there is reserve again";
}

TEST_F(PlayScreenTest, TheHealthBoxCountsTheLevelCashAndThePurchaseIsPaidFromTheRecord) {
    Profile().Cash(100);
    LoadHud();
    Controller().cash = 40;
    // 49 of 200 hit points is low enough for the box, which leaves money as the deciding
    // condition.
    Player().HitPoints(49);
    Frames(1);
    EXPECT_FALSE(screen->buyHealth->activeSelf()) << "140 is not enough";
    // The record's 100 and the level's 60 make 160, which covers the price of 150; with 40 the sum
    // was 140.
    Controller().cash = 60;
    Frames(1);
    EXPECT_TRUE(screen->buyHealth->activeSelf());
    // The two sums together still reach 160, so the box stays open, but the price comes out of the
    // record alone: 20 - 150 = -130. A negative balance is therefore a possible result.
    Profile().Cash(20);
    Controller().cash = 140;
    Frames(1);
    screen->OnClick("BUYHEALTH");
    EXPECT_EQ(Profile().Health(), 1);
    EXPECT_EQ(Profile().Cash(), -130);
    EXPECT_EQ(screen->TxtHealthCount->text, "1");
    EXPECT_FALSE(screen->buyHealth->activeSelf());
}

// Refused by the save, a field-shop purchase is neither paid nor given: the record, the gun and the kit
// count stay as the save holds them, and the log says why (the strip shows the reason in the level).
TEST_F(PlayScreenTest, AFieldShopPurchaseTheSaveRefusesIsNeitherPaidNorGiven) {
    Profile().WeaponProfile()[2].Ammo(0);
    Profile().Cash(500);
    LoadHud();
    Player().HitPoints(49);
    Frames(1);
    // Swapped in after the level has loaded, with a copy of the current entries, so the stored
    // values stay the same and only saving fails. Both boxes are already open by then.
    engine::PlayerPrefs::Use(engine::MakeUnsavedPrefStore(engine::PlayerPrefs::Store().Entries(), {true, "the disk is full", false}));
    ASSERT_TRUE(screen->buyAmmo->activeSelf());
    ASSERT_TRUE(screen->buyHealth->activeSelf());
    screen->OnClick("BUYAMMO");
    screen->OnClick("BUYHEALTH");
    EXPECT_EQ(Profile().Cash(), 500);
    EXPECT_EQ(Profile().WeaponProfile()[2].Ammo(), 0);
    EXPECT_EQ(Carrier().CurrentWeapon()->ReserveAmmo(), 0);
    EXPECT_EQ(Profile().Health(), 0);
    EXPECT_EQ(screen->TxtHealthCount->text, "0");
    // One line for each of the two clicks, ending in the reason the store gave.
    EXPECT_EQ(engine::Log::Count("The purchase did not go through and nothing was paid: the disk is full."), 2);
}

TEST_F(PlayScreenTest, KitsPulseWhenHurtAndUsingOneHealsUpToTheMaximum) {
    // Health in the record counts kits; the player's condition is HitPoints.
    Profile().Health(2);
    LoadHud();
    Player().HitPoints(49);
    Frames(1);
    EXPECT_TRUE(Pulsing());
    EXPECT_FALSE(screen->buyHealth->activeSelf());
    screen->OnClick("USEHEALTH");
    // One kit restores 50: 49 + 50 = 99.
    EXPECT_FLOAT_EQ(Player().HitPoints(), 99);
    EXPECT_EQ(Profile().Health(), 1);
    EXPECT_FALSE(Pulsing());
    // Full health is the case where using a kit has to stop before the count is touched.
    Player().HitPoints(Player().MaxHitPoints());
    screen->UseHealthItem();
    EXPECT_EQ(Profile().Health(), 1) << "nothing is spent at full health";
}

TEST_F(PlayScreenTest, TheUnarmedSlotFreezesWeaponTrackingUntilTheNextEnable) {
    // The slot must be owned, or the switch to it further down would be refused.
    Profile().WeaponProfile()[3].IsBought(true);
    LoadHud();
    ASSERT_TRUE(Carrier().SelectWeapon(0));
    Frames(30);
    EXPECT_EQ(Profile().SelectedWeapon(), 0);
    ASSERT_TRUE(Carrier().SelectWeapon(3));
    Frames(30);
    // The carrier did switch to weapon 3, but once the screen has tracked slot 0 it stops
    // following, so its own number and the record both stay at 0.
    EXPECT_EQ(screen->weaponNumber, 0);
    EXPECT_EQ(Profile().SelectedWeapon(), 0);
}

TEST_F(PlayScreenTest, PauseOpensThePauseWindowWithoutAnyVideoReady) {
    LoadHud();
    screen->OnClick("PAUSE");
    EXPECT_EQ(Controller().GameState, GameStates::PAUSED);
    EXPECT_TRUE(Controller().PausedWindow->activeSelf());
    // A name the screen does not know must pass without an exception; there is nothing else to
    // check.
    screen->OnClick("unknown");
}

TEST_F(PlayScreenTest, AWeaponWithoutAnIconIsReportedAndKeepsTheOldIcon) {
    Profile().WeaponProfile()[5].IsBought(true);
    LoadHud();
    // Leaves icons for 0 to 2, so the starting weapon 2 still has one while weapon 5 lies past the
    // end.
    screen->weaponsIcon.resize(3);
    ASSERT_TRUE(Carrier().SelectWeapon(5));
    Frames(30);
    EXPECT_EQ(screen->weaponIcon->sprite, "weapon_2");
    // One report over 30 frames: the missing icon is logged at the weapon change, not on each
    // frame.
    EXPECT_EQ(LogCount("No HUD icon for weapon 5"), 1);
}

}  // namespace
