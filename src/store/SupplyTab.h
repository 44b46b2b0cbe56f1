// Store tab 3: armor, bought once with gold, and health kits, bought one at a time with cash.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "store/StorePurchase.h"

class SupplyTab : public engine::Component {
public:
    static constexpr int32_t kArmorPrice = 100;
    // The same price as the kit sold in the level's HUD.
    static constexpr int32_t kHealthKitPrice = 150;

    engine::Ref<engine::GameObject> purchasedBox;
    engine::Ref<engine::GameObject> priceBox;
    engine::Ref<engine::GameObject> OutOfCashWindow;
    engine::Ref<engine::GameObject> OutOfGoldhWindow;
    engine::Ref<engine::Text> TxtMediCount;

    void OnEnable() override;

    void OnClick(const std::string& action);

private:
    void UpdateInfo();
    void BuyArmor();
    void BuyHealth();
    // Shows the supplies again once a purchase has settled, if the tab is still there.
    StorePurchase::Settled Redraw();
};
