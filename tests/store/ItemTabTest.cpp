// The weapons and grenade tabs: browsing, the figures, and buying items and ammunition.
#include <limits>

#include "StoreTest.h"
#include "store/GrenadeTab.h"
#include "store/WeaponsTab.h"

namespace {

// Browses the weapon and grenade lists with NEXT and PREV, buys what is showing and compares
// labels, boxes and saved entries. What a tab shows depends on the clicks before it, so tests
// count their steps from the first item. Tests that need an owned shotgun mark it bought in the
// profile before browsing to it, so that it is drawn as owned.
constexpr int kShotgun = 3;
// Profiles and save entries go by item number, browsing by list position, and the two differ: the
// shotgun is number 3 at position 2, the shield number 13 at position 9.
constexpr int kShotgunIndex = 2;

class ItemTabTest : public StoreTest {
protected:
    WeaponsTab& Weapons() { return Get<WeaponsTab>("WeaponsTab"); }
    // Counts from the first weapon, so call it before any other browsing. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    void ShowShotgun() {
        for (int i = 0; i < kShotgunIndex; ++i) Click("WeaponsTab/NEXT");
        ASSERT_EQ(Weapons().weaponNumber, kShotgun);
    }
    WeaponProfile& Shotgun() { return User().WeaponProfile()[kShotgun]; }
};

TEST_F(ItemTabTest, BrowsingWrapsAtBothEndsOfEachList) {
    OpenStore();
    EXPECT_EQ(Text("WeaponsTab/TxtName"), "Knife");
    EXPECT_TRUE(Active("weaponsOrder/weapon_1"));
    Click("WeaponsTab/PREV");
    EXPECT_EQ(Text("WeaponsTab/TxtName"), "Shield");
    EXPECT_EQ(Weapons().index, 9);
    EXPECT_TRUE(Active("weaponsOrder/weapon_13"));
    EXPECT_FALSE(Active("weaponsOrder/weapon_1"));
    Click("WeaponsTab/NEXT");
    EXPECT_EQ(Text("WeaponsTab/TxtName"), "Knife");

    Click("Buttons_1");
    EXPECT_EQ(Text("GrenadeTab/TxtName"), "Frag Grenade");
    // Three steps through three grenades end back at the first.
    for (const char* expected : {"Frag Grenade 2", "Frag Grenade 3", "Frag Grenade"}) {
        Click("GrenadeTab/NEXT");
        EXPECT_EQ(Text("GrenadeTab/TxtName"), expected);
    }
    Click("GrenadeTab/PREV");
    EXPECT_EQ(Text("GrenadeTab/TxtName"), "Frag Grenade 3");
}

TEST_F(ItemTabTest, FiguresUseTheirFormats) {
    OpenStore();
    const struct {
        const char* name;
        const char* damage;
        const char* range;
        const char* fireRate;
        const char* clip;
    } rows[] = {{"Knife", "35 %", "1.65 M", "0.55 S", "0"},   {"M1911", "75 %", "100 M", "0.097 S", "10"},
                {"Shotgun", "30 %", "100 M", "1 S", "7"},      {"MP5", "27 %", "100 M", "0.097 S", "30"},
                {"AK47", "35 %", "100 M", "0.101 S", "30"},    {"M4", "45 %", "100 M", "0.101 S", "30"},
                {"Sniper", "500 %", "1000 M", "0.7 S", "10"},  {"Bow", "35 %", "250 M", "0.4 S", "1"},
                {"Katana", "100 %", "2 M", "0.75 S", "0"},     {"Shield", "100 %", "1.65 M", "0.75 S", "0"}};
    // Rows stand in browsing order: the NEXT at the end of each round brings up the following
    // row's weapon, so a row can't be moved alone.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Text("WeaponsTab/TxtName"), row.name);
        EXPECT_EQ(Text("WeaponsTab/TxtDamage"), row.damage);
        EXPECT_EQ(Text("WeaponsTab/TxtRange"), row.range);
        EXPECT_EQ(Text("WeaponsTab/TxtFireRate"), row.fireRate);
        EXPECT_EQ(Text("WeaponsTab/TxtClipSize"), row.clip);
        Click("WeaponsTab/NEXT");
    }
}

TEST_F(ItemTabTest, OwnedItemsShowAmmunitionAndOthersTheirPrice) {
    OpenStore();
    Click("WeaponsTab/NEXT");
    // The M1911 is owned from the first run.
    EXPECT_FALSE(Active("WeaponsTab/priceBox"));
    EXPECT_TRUE(Active("WeaponsTab/ammoBox"));
    EXPECT_EQ(Text("WeaponsTab/TxtAmmo"), "100");
    EXPECT_EQ(Text("WeaponsTab/TxtAmmoPrice"), "100");
    EXPECT_EQ(Text("WeaponsTab/TxtAmmoToAdd"), "+30");
    Click("WeaponsTab/NEXT");
    EXPECT_TRUE(Active("WeaponsTab/priceBox"));
    EXPECT_FALSE(Active("WeaponsTab/ammoBox"));
    EXPECT_EQ(Text("WeaponsTab/TxtPrice"), "100");
}

// What each price asks is one table (PriceThresholdTest); here, what a purchase shows.
TEST_F(ItemTabTest, ABoughtWeaponShowsItsAmmunitionInsteadOfItsPrice) {
    // 100 gold is the exact price, so the counter falls to zero; the gun comes with 7 rounds.
    OpenStore(0, 100);
    ShowShotgun();
    EXPECT_TRUE(Active("WeaponsTab/priceBox"));
    Click("WeaponsTab/BUY");
    EXPECT_EQ(Pref("ammo_3"), "7");
    EXPECT_TRUE(Active("WeaponsTab/ammoBox"));
    EXPECT_EQ(Text("WeaponsTab/TxtAmmo"), "7");
    // The weapons tab redraws the counters after every drawing.
    EXPECT_EQ(Text("TxtGold"), "000000");
}

TEST_F(ItemTabTest, BoughtAmmunitionShowsAtOnce) {
    OpenStore(150, 0);
    Shotgun().IsBought(true);
    ShowShotgun();
    EXPECT_EQ(Text("WeaponsTab/TxtAmmo"), "7");
    // One press adds 21 rounds to the 7 and takes 150 cash, all the player has.
    Click("WeaponsTab/ADD");
    EXPECT_EQ(Text("WeaponsTab/TxtAmmo"), "28");
}

TEST_F(ItemTabTest, AmmunitionStopsAtTheLargestCount) {
    OpenStore(1000, 0);
    Shotgun().IsBought(true);
    // Adding 21 to five below the limit would overflow by 16.
    Shotgun().Ammo(std::numeric_limits<int32_t>::max() - 5);
    ShowShotgun();
    Click("WeaponsTab/ADD");
    EXPECT_EQ(Shotgun().Ammo(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Pref("ammo_3"), "2147483647");
}

TEST_F(ItemTabTest, FreeAmmunitionOfMeleeItemsChangesNothing) {
    OpenStore(0, 20);
    Click("WeaponsTab/BUY");
    // ASSERT, since the ADD press proves nothing unless the knife is owned.
    ASSERT_EQ(Pref("isBought_1"), "1");
    Click("WeaponsTab/ADD");
    // With no cash at all, a price above zero would open this window, so its absence shows that
    // the press costs nothing.
    EXPECT_FALSE(Active("OutOfCashWindow"));
    EXPECT_EQ(Pref("ammo_1"), "0");
    EXPECT_EQ(Pref("cash"), "0");
}

TEST_F(ItemTabTest, TheBrowsePlaceSurvivesOtherTabs) {
    OpenStore();
    ShowShotgun();
    // Leaving for another tab and coming back must not return the list to the knife.
    Click("Buttons_2");
    Click("Buttons_0");
    EXPECT_EQ(Text("WeaponsTab/TxtName"), "Shotgun");
    EXPECT_TRUE(Active("weaponsObj"));
    Click("Buttons_1");
    EXPECT_FALSE(Active("weaponsObj"));
    EXPECT_TRUE(Active("grenadeObj"));
}

TEST_F(ItemTabTest, TheGrenadeTabShowsTheBalanceAPurchaseSaved) {
    // 15 gold is exactly the price of the first grenade, item number 10.
    OpenStore(0, 15);
    Click("Buttons_1");
    Click("GrenadeTab/BUY");
    EXPECT_EQ(Pref("gold"), "0");
    EXPECT_EQ(Pref("isBought_10"), "1");
    EXPECT_EQ(Text("TxtGold"), "000000");
}

}  // namespace
