/*
 * Sells armor for gold and health kits for cash, with one of the two on display at a time. OnClick
 * brings the item forward, then starts the purchase, which checks the balance and leaves the
 * writes to StorePurchase::Make; the answer redraws the counters and this tab. The displayed
 * choice stays in a field, so disabling and enabling the tab again keeps it.
 */
#include "store/SupplyTab.h"

#include "data/ProfileManager.h"
#include "models/SupplyModels.h"
#include "store/CurrencyManager.h"
#include "data/Saturating.h"
#include "store/StorePurchase.h"

void SupplyTab::OnEnable() {
    ProfileManager::init();
    SetActive(supplyObj, true);
    Show(shown);
    UpdateInfo();
}

void SupplyTab::OnDisable() { SetActive(supplyObj, false); }

void SupplyTab::OnClick(const std::string& action) {
    if (action == "BUY" || action == "SHOWARMOR") Show(Supply::Armor);
    if (action == "ADD" || action == "SHOWKIT") Show(Supply::HealthKit);
    // Only buying waits for an action still on its way. The display changes above write nothing to
    // the profile, so they work meanwhile.
    if (StorePurchase::Pending()) return;
    if (action == "BUY") {
        BuyArmor();
    } else if (action == "ADD") {
        BuyHealth();
    }
}

std::shared_ptr<const engine::Model> SupplyTab::ShownModel() const {
    return shown == Supply::Armor ? models::ArmorVestModel() : models::HealthKitModel();
}

void SupplyTab::Show(Supply supply) {
    shown = supply;
    // The four objects switch together: the chosen supply has its turning object active, the other
    // its still one.
    SetActive(armorTurning, supply == Supply::Armor);
    SetActive(armorStill, supply != Supply::Armor);
    SetActive(healthTurning, supply == Supply::HealthKit);
    SetActive(healthStill, supply != Supply::HealthKit);
}

void SupplyTab::UpdateInfo() {
    ProfileManager::init();
    const UserProfile& user = *ProfileManager::userProfile;
    // Armor is either owned or not, so the purchased mark and the price exclude each other, while
    // kits are counted.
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
        // The check above ensures the gold covers the price, so the balance stays at zero or more.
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
        // Adding one saturates, so a full count stays at its limit instead of wrapping to a
        // negative number.
        user.Health(SaturatingAdd(user.Health(), 1));
        user.Cash(user.Cash() - kHealthKitPrice);
    }, Redraw());
}

StorePurchase::Settled SupplyTab::Redraw() {
    // Runs after success and refusal alike. The counters do not depend on this tab, so they are
    // redrawn even when it is gone.
    return [self = engine::Ref<SupplyTab>(this)](bool) {
        CurrencyManager::RedrawCounters();
        if (SupplyTab* tab = self.get()) tab->UpdateInfo();
    };
}
