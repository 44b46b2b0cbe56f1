/*
 * Switches the store between its four panels. OnClick hides them all, shows the one asked for and
 * has setColors repaint the bar. OnEnable takes the same path, so the store opens on the weapons
 * tab, and Awake publishes the instance through which other code selects a tab.
 */
#include "store/StoreTabs.h"

#include <string>

#include "platform/engine/Log.h"

namespace {

template <class Widget>
void Paint(const engine::Ref<Widget>& widget, const engine::Color& color) {
    if (widget) widget->color = color;
}

}  // namespace

engine::Ref<StoreTabs> StoreTabs::Instance;

void StoreTabs::Awake() { Instance = this; }

void StoreTabs::OnEnable() { OnClick(kWeaponsTab); }

void StoreTabs::OnClick(const int tab) {
    // The open panel goes too, so selecting it again redraws it.
    SetActive(WeaponsTab, false);
    SetActive(GrenadeTab, false);
    SetActive(SupplyTab, false);
    SetActive(BankTab, false);
    // The exchange window is not a tab: every tab choice closes it and no case below reopens it.
    SetActive(CurrencyExchang, false);
    switch (tab) {
        case kWeaponsTab: SetActive(WeaponsTab, true); break;
        case kGrenadeTab: SetActive(GrenadeTab, true); break;
        case kBankTab: SetActive(BankTab, true); break;
        case kSupplyTab: SetActive(SupplyTab, true); break;
        default: break;
    }
    setColors(tab);
}

void StoreTabs::setColors(const int tab) {
    // Everything goes back to idle first, so the previously selected tab need not be remembered.
    for (int32_t i = 0; i < kTabCount; ++i) {
        const auto slot = static_cast<size_t>(i);
        Paint(Buttons[slot], color[kIdleButton]);
        Paint(Icons[slot], color[kIdleLabel]);
        Paint(Txts[slot], color[kIdleLabel]);
    }
    // Guards the array indexing below; tab 4 or -1 leaves every button idle.
    if (tab < 0 || tab >= kTabCount) {
        engine::Log::Line("StoreTabs: there is no tab " + std::to_string(tab) + "; tabs are 0 to 3, none is marked");
        return;
    }
    const auto selected = static_cast<size_t>(tab);
    Paint(Buttons[selected], color[kSelectedButton]);
    Paint(Icons[selected], color[kSelectedLabel]);
    Paint(Txts[selected], color[kSelectedLabel]);
}
