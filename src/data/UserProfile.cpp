// The player's record: every property write goes straight to the store, seeding flushes once at the end.
#include "data/UserProfile.h"

#include <utility>

#include "platform/engine/PrefStore.h"

namespace {

constexpr std::string_view DEFAULT_NAME = "Player";
// Catalogue id of the M1911. It has to match the weapon that WeaponProfile seeds as owned, or a
// new player would start with a selected weapon they do not have.
constexpr int32_t DEFAULT_WEAPON = 2;
constexpr int32_t FIRST_MISSION = 1;
constexpr int32_t STARS_PER_RANK = 100;

// Expands to one record per id, from 0 to Count - 1 in order, so a weapon's slot equals its id.
// WeaponProfile has no default constructor, so the array must be filled as it is created.
template <size_t... Ids>
UserProfile::WeaponArray Catalogue(std::index_sequence<Ids...>) {
    return {::WeaponProfile(static_cast<int32_t>(Ids))...};
}

}  // namespace

UserProfile::UserProfile() : weaponProfile(Catalogue(std::make_index_sequence<::WeaponProfile::Count>())) {}

void UserProfile::Rank(const int32_t value) {
    rank = value;
    setInt(RANK_TAG, rank);
}

void UserProfile::P_Name(const std::string_view value) {
    p_name = value;
    setString(NAME_TAG, p_name);
}

void UserProfile::Star(const int32_t value) {
    star = value;
    setInt(STAR_TAG, star);
}

void UserProfile::Cash(const int32_t value) {
    cash = value;
    setInt(CASH_TAG, cash);
}

void UserProfile::Gold(const int32_t value) {
    gold = value;
    setInt(GOLD_TAG, gold);
}

void UserProfile::Health(const int32_t value) {
    health = value;
    setInt(HEALTH_TAG, health);
}

void UserProfile::Armor(const bool value) {
    armor = value;
    setBool(ARMOR_TAG, armor);
}

void UserProfile::SelectedWeapon(const int32_t value) {
    selectedWeapon = value;
    setInt(SELECTED_WEAPON_TAG, selectedWeapon);
}

void UserProfile::SelectedMap(const int32_t value) {
    selectedMap = value;
    setInt(SELECTED_MAP, selectedMap);
}

void UserProfile::SelectedMission(const int32_t value) {
    selectedMission = value;
    setInt(SELECTED_MISSION, selectedMission);
}

void UserProfile::SelectedLocation(const int32_t value) {
    selectedLocation = value;
    setInt(SELECTED_LOCATION, selectedLocation);
}

// Writes the same keys that load reads; a field added to one belongs in the other too.
void UserProfile::saveDefaultValue() {
    rank = 0;
    star = 0;
    cash = 0;
    gold = 0;
    health = 0;
    armor = false;
    p_name = DEFAULT_NAME;
    selectedWeapon = DEFAULT_WEAPON;
    selectedMap = 0;
    selectedMission = FIRST_MISSION;
    selectedLocation = 0;

    setString(NAME_TAG, p_name);
    setInt(RANK_TAG, rank);
    setInt(STAR_TAG, star);
    setInt(CASH_TAG, cash);
    setInt(GOLD_TAG, gold);
    setInt(HEALTH_TAG, health);
    setBool(ARMOR_TAG, armor);
    setInt(SELECTED_WEAPON_TAG, selectedWeapon);
    setInt(SELECTED_MAP, selectedMap);
    setInt(SELECTED_MISSION, selectedMission);
    setInt(SELECTED_LOCATION, selectedLocation);

    // Each weapon writes its own entries but does not flush them, so this loop has to run before
    // Save.
    for (::WeaponProfile& weapon : weaponProfile) {
        weapon.saveDefaultValue();
    }
    engine::PlayerPrefs::Save();
}

// Missing entries do not bring back the seeded defaults: a lost mission reads as 0 rather than 1,
// and a lost name as empty text.
void UserProfile::load() {
    p_name = getString(NAME_TAG);
    rank = getInt(RANK_TAG);
    star = getInt(STAR_TAG);
    cash = getInt(CASH_TAG);
    gold = getInt(GOLD_TAG);
    health = getInt(HEALTH_TAG);
    armor = getBool(ARMOR_TAG);
    selectedWeapon = getInt(SELECTED_WEAPON_TAG);
    selectedMap = getInt(SELECTED_MAP);
    selectedMission = getInt(SELECTED_MISSION);
    selectedLocation = getInt(SELECTED_LOCATION);

    // Restores ownership and ammunition only; prices, damage and the rest were set from the
    // catalogue at construction.
    for (::WeaponProfile& weapon : weaponProfile) {
        weapon.load();
    }
}

// Whole-number division drops the remainder: 99 stars give rank 0, 250 give rank 2. Star does not
// call this, so rank stays as it was until a caller does.
void UserProfile::calculateRank() { Rank(star / STARS_PER_RANK); }
