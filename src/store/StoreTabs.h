// The store's tab bar: shows one of the four tab panels and marks its button as selected.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"

class StoreTabs : public engine::Component {
public:
    static constexpr int32_t kTabCount = 4;
    static constexpr int32_t kWeaponsTab = 0;
    static constexpr int32_t kGrenadeTab = 1;
    static constexpr int32_t kBankTab = 2;
    static constexpr int32_t kSupplyTab = 3;
    // Entries of `color`.
    static constexpr size_t kIdleButton = 0, kSelectedButton = 1, kIdleLabel = 2, kSelectedLabel = 3;

    // The tab bar of the current store; the out-of-currency dialogs open the bank through it.
    static engine::Ref<StoreTabs> Instance;

    engine::Ref<engine::GameObject> WeaponsTab;
    engine::Ref<engine::GameObject> GrenadeTab;
    engine::Ref<engine::GameObject> SupplyTab;
    engine::Ref<engine::GameObject> BankTab;
    engine::Ref<engine::GameObject> CurrencyExchang;
    std::array<engine::Color, 4> color{};
    // Indexed by tab number.
    std::array<engine::Ref<engine::Image>, kTabCount> Buttons;
    std::array<engine::Ref<engine::Image>, kTabCount> Icons;
    std::array<engine::Ref<engine::Text>, kTabCount> Txts;

    void Awake() override;
    void OnEnable() override;

    void OnClick(int tab);

private:
    void setColors(int tab);
};
