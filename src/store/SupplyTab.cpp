#include "store/SupplyTab.h"

#include "data/ProfileManager.h"
#include "models/SupplyModels.h"
#include "store/CurrencyManager.h"
#include "data/Saturating.h"
#include "platform/engine/PrefTransaction.h"

void SupplyTab::OnEnable() {
    ProfileManager::init();
    SetActive(supplyObj, true);
    Show(shown);
    UpdateInfo();
}

void SupplyTab::OnDisable() { SetActive(supplyObj, false); }

void SupplyTab::OnClick(const std::string& action) {
    if (action == "BUY") {
        Show(Supply::Armor);
        BuyArmor();
    } else if (action == "ADD") {
        Show(Supply::HealthKit);
        BuyHealth();
    } else if (action == "SHOWARMOR") {
        Show(Supply::Armor);
    } else if (action == "SHOWKIT") {
        Show(Supply::HealthKit);
    }
}

std::shared_ptr<const engine::Model> SupplyTab::ShownModel() const {
    return shown == Supply::Armor ? models::ArmorVestModel() : models::HealthKitModel();
}

void SupplyTab::Show(Supply supply) {
    shown = supply;
    SetActive(armorTurning, supply == Supply::Armor);
    SetActive(armorStill, supply != Supply::Armor);
    SetActive(healthTurning, supply == Supply::HealthKit);
    SetActive(healthStill, supply != Supply::HealthKit);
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
    } else {
        // The payment and the item are one change of the save: a crash keeps both or neither.
        const engine::PrefTransaction purchase;
        user.Armor(true);
        user.Gold(user.Gold() - kArmorPrice);
        CurrencyManager::RedrawCounters();
    }
    UpdateInfo();
}

void SupplyTab::BuyHealth() {
    ProfileManager::init();
    UserProfile& user = *ProfileManager::userProfile;
    if (user.Cash() < kHealthKitPrice) {
        SetActive(OutOfCashWindow, true);
    } else {
        // The payment and the item are one change of the save: a crash keeps both or neither.
        const engine::PrefTransaction purchase;
        user.Health(SaturatingAdd(user.Health(), 1));
        user.Cash(user.Cash() - kHealthKitPrice);
        CurrencyManager::RedrawCounters();
    }
    UpdateInfo();
}
