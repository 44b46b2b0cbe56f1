// Store tab 1: the three grenades. The counters change only when a purchase does (the weapons tab
// redraws them at every drawing).
#pragma once

#include <array>

#include "store/ItemTab.h"

class GrenadeTab : public ItemTab {
public:
    // Frag Grenade, Frag Grenade 2, Frag Grenade 3.
    static constexpr std::array<int32_t, 3> weaponNumbers{10, 11, 12};

    engine::Ref<engine::GameObject> grenadeObj;
    std::vector<engine::Ref<engine::GameObject>> grenadeOrder;

protected:
    std::span<const int32_t> Numbers() const override { return weaponNumbers; }
    engine::Ref<engine::GameObject>& Showroom() override { return grenadeObj; }
    std::vector<engine::Ref<engine::GameObject>>& DisplayList() override { return grenadeOrder; }
};
