// Store tab 3: armor, bought once with gold, and health kits, bought one at a time with cash. The supply
// last pointed at (its picture pressed, or bought) turns on the showroom's pedestal in its card; the other
// card shows its still picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Model.h"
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
    // The showroom stage, and each card's turning and still pictures.
    engine::Ref<engine::GameObject> supplyObj;
    engine::Ref<engine::GameObject> armorTurning;
    engine::Ref<engine::GameObject> armorStill;
    engine::Ref<engine::GameObject> healthTurning;
    engine::Ref<engine::GameObject> healthStill;

    enum class Supply { Armor, HealthKit };

    void OnEnable() override;
    void OnDisable() override;

    // "BUY" buys the armor, "ADD" a health kit; "SHOWARMOR" and "SHOWKIT" put that supply on the pedestal.
    void OnClick(const std::string& action);

    Supply Shown() const { return shown; }
    std::shared_ptr<const engine::Model> ShownModel() const;

private:
    void Show(Supply supply);
    void UpdateInfo();
    void BuyArmor();
    void BuyHealth();
    // Shows the supplies again once a purchase has settled, if the tab is still there.
    StorePurchase::Settled Redraw();

    Supply shown = Supply::Armor;
};
