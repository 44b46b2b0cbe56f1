// What the weapons and grenade tabs share: browse a fixed list of catalogue items, buy one with gold,
// buy its ammunition with cash.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "store/StorePurchase.h"

class WeaponProfile;

class ItemTab : public engine::Component {
public:

    engine::Ref<engine::GameObject> priceBox;
    engine::Ref<engine::GameObject> ammoBox;
    engine::Ref<engine::GameObject> OutOfCashWindow;
    engine::Ref<engine::GameObject> OutOfGoldhWindow;
    int32_t index = 0;
    engine::Ref<engine::Text> TxtName;
    engine::Ref<engine::Text> TxtDamage;
    engine::Ref<engine::Text> TxtRange;
    engine::Ref<engine::Text> TxtFireRate;
    engine::Ref<engine::Text> TxtClipSize;
    engine::Ref<engine::Text> TxtAmmo;
    engine::Ref<engine::Text> TxtAmmoPrice;
    engine::Ref<engine::Text> TxtAmmoToAdd;
    engine::Ref<engine::Text> TxtPrice;
    int32_t weaponNumber = 0;

    void OnEnable() override;
    void OnDisable() override;

    void OnClick(const std::string& action);

protected:
    // The tab's catalogue ids in browse order, its showroom object and its display list.
    virtual std::span<const int32_t> Numbers() const = 0;
    virtual engine::Ref<engine::GameObject>& Showroom() = 0;
    virtual std::vector<engine::Ref<engine::GameObject>>& DisplayList() = 0;
    // Runs after every drawing of the figures.
    virtual void AfterShowWeaponInfo() {}

private:
    void ShowWeapon();
    void ShowWeaponInfo();
    void BuyWeapon();
    void BuyAmmo();
    // Draws the figures again once a purchase has settled, if the tab is still there.
    StorePurchase::Settled Redraw();
    int32_t Last() const;
    WeaponProfile& Record() const;
};
