// A weapon record: catalogue row copied at construction, ownership and ammunition persisted.
#include "data/WeaponProfile.h"

#include <cassert>

namespace {

// The only weapon a new player owns, and the rounds it comes with.
constexpr int32_t STARTING_WEAPON = 2;
constexpr int32_t STARTING_AMMO = 100;
// A purchase comes with a third of one ammunition pack.
constexpr int32_t PURCHASE_AMMO_DIVISOR = 3;

}  // namespace

WeaponProfile::WeaponProfile(const int32_t id)
    : ID((assert(id >= 0 && id < Count && "weapon ids run from 0 to 14"), id)),
      name(WeaponNames[static_cast<size_t>(ID)]),
      price(Prices[static_cast<size_t>(ID)]),
      power(Damages[static_cast<size_t>(ID)]),
      capacity(ClipSizes[static_cast<size_t>(ID)]),
      ammoprice(AmmoPrices[static_cast<size_t>(ID)]),
      ammotoadd(AmmosToAdd[static_cast<size_t>(ID)]),
      firerate(FireRates[static_cast<size_t>(ID)]),
      range(Ranges[static_cast<size_t>(ID)]) {}

void WeaponProfile::IsBought(const bool value) {
    isBought = value;
    setBool(BoughtKey(), isBought);
    Ammo(AmmosToAdd[static_cast<size_t>(ID)] / PURCHASE_AMMO_DIVISOR);
}

void WeaponProfile::Ammo(const int32_t value) {
    ammo = value;
    setInt(AmmoKey(), ammo);
}

void WeaponProfile::saveDefaultValue() {
    isBought = ID == STARTING_WEAPON;
    ammo = ID == STARTING_WEAPON ? STARTING_AMMO : 0;
    setBool(BoughtKey(), isBought);
    setInt(AmmoKey(), ammo);
}

void WeaponProfile::load() {
    isBought = getBool(BoughtKey());
    ammo = getInt(AmmoKey());
}

std::string WeaponProfile::BoughtKey() const { return std::string(BOUGHT_TAG) + "_" + std::to_string(ID); }

std::string WeaponProfile::AmmoKey() const { return std::string(AMMO_TAG) + "_" + std::to_string(ID); }
