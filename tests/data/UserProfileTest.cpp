// The player's record and the weapon records: defaults, property writes, rank and purchases.
#include <functional>

#include "PrefsFixture.h"
#include "data/ProfileManager.h"
#include "data/UserProfile.h"
#include "data/WeaponProfile.h"

namespace {

// Gives the tests a loaded profile on top of the preferences fixture. A test picks the moment of
// loading by its first call of User(), so it can look at the store before that or prepare it for
// the next load.
class UserProfileTest : public PrefsTest {
protected:
    // init() has to run before the static pointer is dereferenced. A test that calls
    // ResetForNewProcess() fetches the record again through here instead of keeping the earlier
    // reference.
    UserProfile& User() {
        ProfileManager::init();
        return *ProfileManager::userProfile;
    }
};

TEST_F(UserProfileTest, FirstRunDefaults) {
    const UserProfile& user = User();
    EXPECT_EQ(user.SelectedWeapon(), 2);
    EXPECT_EQ(user.SelectedMission(), 1);
    EXPECT_EQ(user.P_Name(), "Player");
    EXPECT_EQ(user.Rank() + user.Star() + user.Cash() + user.Gold() + user.Health(), 0);
    EXPECT_EQ(user.SelectedMap() + user.SelectedLocation(), 0);
    EXPECT_FALSE(user.Armor());
    // The defaults must also be in the store after the first load, not just in the record, so the
    // same values are checked again as stored text.
    EXPECT_EQ(Text("selectedMission"), "1");
    EXPECT_EQ(Text("selectedWeapon"), "2");
    EXPECT_EQ(Text("pname"), "Player");
    EXPECT_EQ(Text("armor"), "0");
}

TEST_F(UserProfileTest, ConstructionBuildsTheCatalogueWithoutTouchingTheStore) {
    // Built directly, without ProfileManager::init(). That is why the selected mission is 0 here
    // and 1 in the first-run test: the starting values come from loading, the weapon catalogue
    // from the constructor.
    const UserProfile user;
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(user.SelectedMission(), 0);
    const WeaponProfile& sniper = user.WeaponProfile()[7];
    EXPECT_EQ(sniper.Name(), "Sniper");
    EXPECT_EQ(sniper.Price(), 1500);
    EXPECT_EQ(sniper.Power(), 500);
    EXPECT_EQ(sniper.Range(), 1000.0f);
    EXPECT_EQ(sniper.FireRate(), 0.7f);
    EXPECT_EQ(sniper.Capacity(), 10);
    EXPECT_EQ(sniper.AmmoPrice(), 300);
    EXPECT_EQ(sniper.AmmoToAdd(), 30);
    EXPECT_FALSE(sniper.IsBought());
    EXPECT_EQ(user.WeaponProfile()[0].Name(), "!Unarmed");
    EXPECT_EQ(user.WeaponProfile()[14].Name(), "Flashlight");
}

// One property for the parameterised test. The reader returns int32_t for every property, so a
// single std::to_string comparison serves them all; the armor flag is cast and reads as 1.
struct PropertyCase {
    const char* key;
    std::function<void(UserProfile&)> write;
    std::function<int32_t(const UserProfile&)> read;
    const char* stored;
};

class UserPropertyTest : public UserProfileTest, public testing::WithParamInterface<PropertyCase> {};

TEST_P(UserPropertyTest, WriteStoresAtOnceUncheckedAndUnflushedAndReadsNeverTouchTheStore) {
    UserProfile& user = User();
    // Loading the profile may flush by itself, so the count is taken after User() and compared
    // relatively.
    const int flushes = store->flushes;
    GetParam().write(user);
    EXPECT_EQ(Text(GetParam().key), GetParam().stored);
    EXPECT_EQ(store->flushes, flushes);

    // With the key gone, a getter that went to the store could not find the written value. A
    // matching read therefore proves that it comes from the record.
    store->DeleteKey(GetParam().key);
    EXPECT_EQ(std::to_string(GetParam().read(user)), GetParam().stored);
}

// The values include some that a range check would change: cash of -50 and gold of INT32_MAX must
// both arrive in the store as given.
INSTANTIATE_TEST_SUITE_P(
    Properties, UserPropertyTest,
    testing::Values(
        PropertyCase{"rank", [](UserProfile& u) { u.Rank(4); }, [](const UserProfile& u) { return u.Rank(); }, "4"},
        PropertyCase{"star", [](UserProfile& u) { u.Star(900); }, [](const UserProfile& u) { return u.Star(); }, "900"},
        PropertyCase{"cash", [](UserProfile& u) { u.Cash(-50); }, [](const UserProfile& u) { return u.Cash(); }, "-50"},
        PropertyCase{"gold", [](UserProfile& u) { u.Gold(INT32_MAX); }, [](const UserProfile& u) { return u.Gold(); },
                     "2147483647"},
        PropertyCase{"health", [](UserProfile& u) { u.Health(3); }, [](const UserProfile& u) { return u.Health(); },
                     "3"},
        PropertyCase{"armor", [](UserProfile& u) { u.Armor(true); },
                     [](const UserProfile& u) { return static_cast<int32_t>(u.Armor()); }, "1"},
        PropertyCase{"selectedWeapon", [](UserProfile& u) { u.SelectedWeapon(0); },
                     [](const UserProfile& u) { return u.SelectedWeapon(); }, "0"},
        PropertyCase{"selectedMap", [](UserProfile& u) { u.SelectedMap(5); },
                     [](const UserProfile& u) { return u.SelectedMap(); }, "5"},
        PropertyCase{"selectedMission", [](UserProfile& u) { u.SelectedMission(12); },
                     [](const UserProfile& u) { return u.SelectedMission(); }, "12"},
        PropertyCase{"selectedLocation", [](UserProfile& u) { u.SelectedLocation(9); },
                     [](const UserProfile& u) { return u.SelectedLocation(); }, "9"}));

TEST_F(UserProfileTest, NameIsStoredUnchanged) {
    UserProfile& user = User();
    // The spaces at both ends would be lost if the setter trimmed the name.
    user.P_Name(" Ace 7 ");
    EXPECT_EQ(Text("pname"), " Ace 7 ");
    EXPECT_EQ(user.P_Name(), " Ace 7 ");
}

TEST_F(UserProfileTest, RankIsStarsOverAHundredWrittenEveryTime) {
    UserProfile& user = User();
    // Integer division cuts towards zero and nothing limits the result: 99 stars give 0, 1999 give
    // 19, and -150 give -1, not -2.
    const std::pair<int32_t, int32_t> starsToRank[] = {{0, 0}, {99, 0}, {100, 1}, {250, 2}, {1999, 19}, {-150, -1}};
    for (const auto& [stars, rank] : starsToRank) {
        user.Star(stars);
        user.calculateRank();
        EXPECT_EQ(user.Rank(), rank) << stars;
        EXPECT_EQ(Text("rank"), std::to_string(rank));
    }
    // The loop ends with rank -1 already stored, so this further call computes the same value and
    // must still add exactly one write.
    const int writes = store->writes;
    user.calculateRank();
    EXPECT_EQ(store->writes, writes + 1) << "an unchanged rank is written again";
}

TEST_F(UserProfileTest, ReplacingTheWeaponArrayStoresNothing) {
    UserProfile& user = User();
    UserProfile::WeaponArray other = user.WeaponProfile();
    const int writes = store->writes;
    user.WeaponProfile(other);
    EXPECT_EQ(store->writes, writes);
}

// The first User() fills the store, the bad text then replaces one entry, and the reset makes the
// second User() load from the store again. The load falls back to 0 without a log line, so adding
// 20 stores "20".
TEST_F(UserProfileTest, UnreadableCashLoadsAsZeroQuietlyAndTheNextWriteRepairsIt) {
    User();
    store->SetString("cash", "a fortune");
    ProfileManager::ResetForNewProcess();
    UserProfile& user = User();
    EXPECT_EQ(user.Cash(), 0);
    EXPECT_EQ(LogCount(), 0u);
    user.Cash(user.Cash() + 20);
    EXPECT_EQ(Text("cash"), "20");
}

TEST_F(UserProfileTest, FirstRunOwnsOnlyTheM1911WithAHundredRounds) {
    User();
    // Id 2 is also the weapon that is selected by default, so a new player starts with a weapon he
    // owns and has rounds for.
    for (int id = 0; id < WeaponProfile::Count; ++id) {
        EXPECT_EQ(Text("isBought_" + std::to_string(id)), id == 2 ? "1" : "0") << id;
        EXPECT_EQ(Text("ammo_" + std::to_string(id)), id == 2 ? "100" : "0") << id;
    }
}

// The parameter pairs a weapon id with the rounds expected after the purchase.
class WeaponPurchaseTest : public UserProfileTest, public testing::WithParamInterface<std::pair<int, int32_t>> {};

TEST_P(WeaponPurchaseTest, BuyingReplacesTheAmmunitionByAThirdOfAPack) {
    const auto [id, rounds] = GetParam();
    WeaponProfile& weapon = User().WeaponProfile()[static_cast<size_t>(id)];
    // Starting from 50 rounds tells replacing from adding: weapon 7 must end with 10 rounds, not
    // 60.
    weapon.Ammo(50);
    weapon.IsBought(true);
    EXPECT_TRUE(weapon.IsBought());
    EXPECT_EQ(weapon.Ammo(), rounds);
    EXPECT_EQ(Text("isBought_" + std::to_string(id)), "1");
    EXPECT_EQ(Text("ammo_" + std::to_string(id)), std::to_string(rounds));
}

// Weapon 7 has a pack of 30, hence 10 rounds. Weapon 9 ends with 0, so buying it even takes away
// the 50 rounds it had.
INSTANTIATE_TEST_SUITE_P(Weapons, WeaponPurchaseTest,
                         testing::Values(std::pair{3, 7}, std::pair{8, 3}, std::pair{9, 0}, std::pair{10, 1},
                                         std::pair{7, 10}));

TEST_F(UserProfileTest, CatalogueFieldsChangeOnlyTheRecord) {
    WeaponProfile& knife = User().WeaponProfile()[1];
    const int writes = store->writes;
    knife.Price(1);
    knife.Name("Spoon");
    knife.Range(2.0f);
    EXPECT_EQ(knife.Price(), 1);
    EXPECT_EQ(store->writes, writes);
    // A newly built record still has the catalogue's price and name, so edits to one record do not
    // reach the data that others are built from.
    EXPECT_EQ(WeaponProfile(1).Price(), 20);
    EXPECT_EQ(WeaponProfile(1).Name(), "Knife");
}

TEST_F(UserProfileTest, AmmunitionIsStoredUnbounded) {
    WeaponProfile& rifle = User().WeaponProfile()[5];
    rifle.Ammo(-1);
    EXPECT_EQ(Text("ammo_5"), "-1");
    // This is the total since the fixture was set up, including what User() flushed, so a change
    // in how often loading or Ammo() flushes changes the number.
    EXPECT_EQ(store->flushes, 3);
}

}  // namespace
