#include "store/SupplyTab.h"

#include "data/ProfileManager.h"
#include "store/CurrencyManager.h"
#include "data/Saturating.h"
#include "platform/engine/PrefTransaction.h"

void SupplyTab::OnEnable() {
    ProfileManager::init();
    UpdateInfo();
}

void SupplyTab::OnClick(const std::string& action) {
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
