// The player's record: name, rank, currencies, supplies, progress and the fifteen weapon records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Profile.h"
#include "data/WeaponProfile.h"

class UserProfile final : public Profile {
public:
    using WeaponArray = std::array<::WeaponProfile, ::WeaponProfile::Count>;

    static constexpr std::string_view RANK_TAG = "rank";
    static constexpr std::string_view NAME_TAG = "pname";
    static constexpr std::string_view STAR_TAG = "star";
    static constexpr std::string_view CASH_TAG = "cash";
    static constexpr std::string_view GOLD_TAG = "gold";
    static constexpr std::string_view HEALTH_TAG = "health";
    static constexpr std::string_view ARMOR_TAG = "armor";
    static constexpr std::string_view SELECTED_WEAPON_TAG = "selectedWeapon";
    static constexpr std::string_view SELECTED_MAP = "selectedMap";
    static constexpr std::string_view SELECTED_MISSION = "selectedMission";
    static constexpr std::string_view SELECTED_LOCATION = "selectedLocation";

    // Builds the fifteen weapon records from the catalogue; the store is not touched.
    UserProfile();

    // Reads return the field; writes set it and store it at once, unchecked and unflushed.
    int32_t Rank() const { return rank; }
    void Rank(int32_t value);
    const std::string& P_Name() const { return p_name; }
    void P_Name(std::string_view value);
    int32_t Star() const { return star; }
    void Star(int32_t value);
    int32_t Cash() const { return cash; }
    void Cash(int32_t value);
    int32_t Gold() const { return gold; }
    void Gold(int32_t value);
    int32_t Health() const { return health; }
    void Health(int32_t value);
    bool Armor() const { return armor; }
    void Armor(bool value);
    int32_t SelectedWeapon() const { return selectedWeapon; }
    void SelectedWeapon(int32_t value);
    int32_t SelectedMap() const { return selectedMap; }
    void SelectedMap(int32_t value);
    int32_t SelectedMission() const { return selectedMission; }
    void SelectedMission(int32_t value);
    int32_t SelectedLocation() const { return selectedLocation; }
    void SelectedLocation(int32_t value);
    // Indexed by catalogue id. Replacing the array stores nothing; each weapon stores its own changes.
    WeaponArray& WeaponProfile() { return weaponProfile; }
    const WeaponArray& WeaponProfile() const { return weaponProfile; }
    void WeaponProfile(const WeaponArray& value) { weaponProfile = value; }

    void saveDefaultValue() override;
    void load() override;
    // Rank follows the stars: one rank per hundred.
    void calculateRank();

private:
    int32_t rank = 0;
    std::string p_name;
    int32_t star = 0;
    int32_t cash = 0;
    int32_t gold = 0;
    int32_t health = 0;
    bool armor = false;
    int32_t selectedWeapon = 0;
    int32_t selectedMap = 0;
    int32_t selectedMission = 0;
    int32_t selectedLocation = 0;
    WeaponArray weaponProfile;
};
