// One weapon of the catalogue: its fixed row, and whether the player owns it and how much ammunition is held.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Profile.h"

class WeaponProfile final : public Profile {
public:
    static constexpr int32_t Count = 15;
    // Whether an id names a weapon of the catalogue (and so indexes the weapon arrays).
    static constexpr bool IsCatalogueId(int32_t id) { return id >= 0 && id < Count; }
    static constexpr std::string_view BOUGHT_TAG = "isBought";
    static constexpr std::string_view AMMO_TAG = "ammo";

    // The catalogue, indexed by id; the id is also the weapon's slot in the level and its HUD icon.
    static constexpr std::array<std::string_view, Count> WeaponNames{
        "!Unarmed", "Knife", "M1911", "Shotgun", "MP5", "AK47", "M4", "Sniper",
        "Bow", "Katana", "Frag Grenade", "Frag Grenade 2", "Frag Grenade 3", "Shield", "Flashlight"};
    static constexpr std::array<int32_t, Count> Prices{0, 20, 0, 100, 300, 500, 800, 1500, 50, 30, 15, 20, 30, 40, 5};
    static constexpr std::array<int32_t, Count> Damages{0, 35, 75, 30, 27, 35, 45, 500, 35, 100, 35, 40, 50, 100, 25};
    static constexpr std::array<float, Count> Ranges{0.0f,   1.65f,  100.0f, 100.0f, 100.0f,
                                                     100.0f, 100.0f, 1000.0f, 250.0f, 2.0f,
                                                     250.0f, 250.0f, 250.0f, 1.65f,  1.65f};
    static constexpr std::array<float, Count> FireRates{0.0f,   0.55f, 0.097f, 1.0f,   0.097f,
                                                        0.101f, 0.101f, 0.7f,  0.4f,   0.75f,
                                                        0.575f, 0.575f, 0.575f, 0.75f, 0.75f};
    static constexpr std::array<int32_t, Count> ClipSizes{0, 0, 10, 7, 30, 30, 30, 10, 1, 0, 1, 1, 1, 0, 0};
    static constexpr std::array<int32_t, Count> AmmoPrices{0, 0, 100, 150, 300, 300, 300, 300, 100, 0, 150, 200, 300, 0, 0};
    static constexpr std::array<int32_t, Count> AmmosToAdd{0, 0, 30, 21, 90, 90, 90, 30, 10, 0, 5, 5, 5, 0, 0};

    // Copies catalogue row `id` (0 to 14); owned and ammunition stay empty until seeded or loaded.
    explicit WeaponProfile(int32_t id);

    const std::string& Name() const { return name; }
    void Name(std::string_view value) { name = value; }
    int32_t Price() const { return price; }
    void Price(int32_t value) { price = value; }
    bool IsBought() const { return isBought; }
    // A purchase also replaces the ammunition held by a third of one pack.
    void IsBought(bool value);
    int32_t Power() const { return power; }
    void Power(int32_t value) { power = value; }
    int32_t Ammo() const { return ammo; }
    void Ammo(int32_t value);
    int32_t Capacity() const { return capacity; }
    void Capacity(int32_t value) { capacity = value; }
    int32_t AmmoPrice() const { return ammoprice; }
    void AmmoPrice(int32_t value) { ammoprice = value; }
    int32_t AmmoToAdd() const { return ammotoadd; }
    void AmmoToAdd(int32_t value) { ammotoadd = value; }
    float FireRate() const { return firerate; }
    void FireRate(float value) { firerate = value; }
    float Range() const { return range; }
    void Range(float value) { range = value; }

    void saveDefaultValue() override;
    void load() override;

private:
    std::string BoughtKey() const;
    std::string AmmoKey() const;

    int32_t ID;
    std::string name;
    int32_t price;
    bool isBought = false;
    int32_t power;
    int32_t ammo = 0;
    int32_t capacity;
    int32_t ammoprice;
    int32_t ammotoadd;
    float firerate;
    float range;
};
