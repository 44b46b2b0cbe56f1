// Store tab 0: the guns and melee weapons; refreshes the currency counters after every drawing.
#pragma once

#include <array>

#include "store/ItemTab.h"

class WeaponsTab : public ItemTab {
public:
    // Knife, M1911, Shotgun, MP5, AK47, M4, Sniper, Bow, Katana, Shield.
    static constexpr std::array<int32_t, 10> weaponNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 13};

    engine::Ref<engine::GameObject> weaponsObj;
    std::vector<engine::Ref<engine::GameObject>> weaponsOrder;

protected:
    std::span<const int32_t> Numbers() const override { return weaponNumbers; }
    engine::Ref<engine::GameObject>& Showroom() override { return weaponsObj; }
    std::vector<engine::Ref<engine::GameObject>>& DisplayList() override { return weaponsOrder; }
    void AfterShowWeaponInfo() override;
};
