#include "store/SupplyTab.h"

#include "data/ProfileManager.h"
#include "store/CurrencyManager.h"
#include "data/Saturating.h"
#include "store/StorePurchase.h"

void SupplyTab::OnEnable() {
    ProfileManager::init();
    UpdateInfo();
}

void SupplyTab::OnClick(const std::string& action) {
    if (StorePurchase::Pending()) return;
    if (action == "BUY") {
        BuyArmor();
    } else if (action == "ADD") {
        BuyHealth();
    }
}

void SupplyTab::UpdateInfo() {
    ProfileManager::init();
    const UserProfile& user = *ProfileManager::userProfile;
    SetActive(purchasedBox, user.Armor());
    SetActive(priceBox, !user.Armor());
    if (TxtMediCount) TxtMediCount->text = std::to_string(user.Health()) + " X";
}

void SupplyTab::BuyArmor() {
    ProfileManager::init();
    UserProfile& user = *ProfileManager::userProfile;
    if (user.Gold() < kArmorPrice) {
        SetActive(OutOfGoldhWindow, true);
        UpdateInfo();
        return;
    }
    // The payment and the item are one change of the save: a crash keeps both or neither, and the
    // item shows as bought once the save has it.
    StorePurchase::Make(StorePurchase::kPurchaseRefused, [&] {
        user.Armor(true);
        user.Gold(user.Gold() - kArmorPrice);
    }, Redraw());
}

void SupplyTab::BuyHealth() {
    ProfileManager::init();
    UserProfile& user = *ProfileManager::userProfile;
    if (user.Cash() < kHealthKitPrice) {
        SetActive(OutOfCashWindow, true);
        UpdateInfo();
        return;
    }
    StorePurchase::Make(StorePurchase::kPurchaseRefused, [&] {
        user.Health(SaturatingAdd(user.Health(), 1));
        user.Cash(user.Cash() - kHealthKitPrice);
    }, Redraw());
}

StorePurchase::Settled SupplyTab::Redraw() {
    return [self = engine::Ref<SupplyTab>(this)](bool) {
        CurrencyManager::RedrawCounters();
        if (SupplyTab* tab = self.get()) tab->UpdateInfo();
    };
}
