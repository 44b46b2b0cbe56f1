#include "store/ItemTab.h"

#include <string>
#include <utility>

#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "store/CurrencyManager.h"
#include "data/NumberFormat.h"
#include "data/Saturating.h"
#include "store/StorePurchase.h"

void ItemTab::OnEnable() {
    ProfileManager::init();
    SetActive(Showroom(), true);
    ShowWeapon();
}

void ItemTab::OnDisable() { SetActive(Showroom(), false); }

void ItemTab::OnClick(const std::string& action) {
    // Until the last purchase is on the disk the tab shows what the save holds, so it waits.
    if (StorePurchase::Pending()) return;
    if (action == "NEXT") {
        ++index;
        if (index > Last()) index = 0;
        ShowWeapon();
    } else if (action == "PREV") {
        --index;
        if (index < 0) index = Last();
        ShowWeapon();
    } else if (action == "BUY") {
        BuyWeapon();
    } else if (action == "ADD") {
        BuyAmmo();
    }
}

int32_t ItemTab::Last() const { return static_cast<int32_t>(Numbers().size()) - 1; }

WeaponProfile& ItemTab::Record() const {
    ProfileManager::init();
    return ProfileManager::userProfile->WeaponProfile()[static_cast<size_t>(weaponNumber)];
}

void ItemTab::ShowWeapon() {
    // index is public scene data; a value outside the list starts the browse over.
    if (index < 0 || index > Last()) {
        engine::Log::Line(TypeName() + ": item " + std::to_string(index) + " is outside 0 to " + std::to_string(Last()) +
                          ", showing the first");
        index = 0;
    }
    weaponNumber = Numbers()[static_cast<size_t>(index)];
    auto& list = DisplayList();
    for (const auto& entry : list) SetActive(entry, false);
    if (static_cast<size_t>(index) < list.size()) {
        SetActive(list[static_cast<size_t>(index)], true);
    } else {
        engine::Log::Line(TypeName() + ": the display list has no entry " + std::to_string(index));
    }
    ShowWeaponInfo();
}

void ItemTab::ShowWeaponInfo() {
    const WeaponProfile& record = Record();
    SetText(TxtName, record.Name());
    SetText(TxtDamage, std::to_string(record.Power()) + " %");
    SetText(TxtRange, FormatGeneral(record.Range()) + " M");
    SetText(TxtFireRate, FormatGeneral(record.FireRate()) + " S");
    SetText(TxtClipSize, std::to_string(record.Capacity()));
    if (record.IsBought()) {
        SetActive(priceBox, false);
        SetActive(ammoBox, true);
        SetText(TxtAmmo, std::to_string(record.Ammo()));
        SetText(TxtAmmoPrice, std::to_string(record.AmmoPrice()));
        // Appending, not prefixing: GCC 12 at -O3 misreads the prefix form as an overlapping copy.
        SetText(TxtAmmoToAdd, std::string("+").append(std::to_string(record.AmmoToAdd())));
    } else {
        SetActive(priceBox, true);
        SetActive(ammoBox, false);
        SetText(TxtPrice, std::to_string(record.Price()));
    }
    AfterShowWeaponInfo();
}

void ItemTab::BuyWeapon() {
    WeaponProfile& record = Record();
    UserProfile& user = *ProfileManager::userProfile;
    if (user.Gold() < record.Price()) {
        SetActive(OutOfGoldhWindow, true);
        ShowWeaponInfo();
        return;
    }
    // The payment and the item are one change of the save: a crash keeps both or neither, and the
    // item shows as bought once the save has it.
    StorePurchase::Make(StorePurchase::kPurchaseRefused, [&] {
        record.IsBought(true);
        user.Gold(user.Gold() - record.Price());
    }, Redraw());
}

void ItemTab::BuyAmmo() {
    WeaponProfile& record = Record();
    UserProfile& user = *ProfileManager::userProfile;
    if (user.Cash() < record.AmmoPrice()) {
        SetActive(OutOfCashWindow, true);
        ShowWeaponInfo();
        return;
    }
    StorePurchase::Make(StorePurchase::kPurchaseRefused, [&] {
        record.Ammo(SaturatingAdd(record.Ammo(), record.AmmoToAdd()));
        user.Cash(user.Cash() - record.AmmoPrice());
    }, Redraw());
}

StorePurchase::Settled ItemTab::Redraw() {
    // The tab may be gone (another scene) by the time a slow disk has the purchase.
    return [self = engine::Ref<ItemTab>(this)](bool) {
        CurrencyManager::RedrawCounters();
        if (ItemTab* tab = self.get()) tab->ShowWeaponInfo();
    };
}
