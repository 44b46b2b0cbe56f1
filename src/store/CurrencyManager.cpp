/*
 * Writes the saved cash and gold into two text counters and trades one currency for the other at
 * 100 cash to 1 gold. A press arrives in OnClick; an exchange first checks the balance, then
 * either opens the out-of-funds window or hands its writes to StorePurchase::Make, whose answer
 * redraws the counters. Start must run before RedrawCounters can reach them through the static
 * instance.
 */
#include "store/CurrencyManager.h"

#include "data/ProfileManager.h"
#include "data/NumberFormat.h"
#include "data/Saturating.h"
#include "store/StorePurchase.h"

engine::Ref<CurrencyManager> CurrencyManager::instance;

void CurrencyManager::Start() {
    instance = this;
    ProfileManager::init();
    UpdateTxt();
}

void CurrencyManager::RedrawCounters() {
    if (instance) instance->UpdateTxt();
}

void CurrencyManager::UpdateTxt() {
    ProfileManager::init();
    const UserProfile& user = *ProfileManager::userProfile;
    if (TxtCash) TxtCash->text = FormatPadded(user.Cash(), kCounterDigits);
    if (TxtGold) TxtGold->text = FormatPadded(user.Gold(), kCounterDigits);
}

void CurrencyManager::OnClick(const std::string& action) {
    if (action == "EXCHANG") {
        if (CurrencyExchangWindow) CurrencyExchangWindow->SetActive(true);
    } else if (action == "CASHTOGOLD") {
        CashToGold();
    } else if (action == "GOLDTOCASH") {
        GoldToCash();
    } else if (action == "CLOSE") {
        if (CurrencyExchangWindow) CurrencyExchangWindow->SetActive(false);
    }
}

void CurrencyManager::CashToGold() {
    ProfileManager::init();
    UserProfile& user = *ProfileManager::userProfile;
    // 999 cash is turned down; 1000 passes and leaves 900 cash with one more gold, so the balance
    // cannot go negative here.
    if (user.Cash() < kCashToGoldThreshold) {
        if (OutOfCashWindow) OutOfCashWindow->SetActive(true);
        return;
    }
    // Both currencies change in one step of the save: a crash keeps both or neither. The counters
    // show the new balance once the save has it.
    StorePurchase::Make(StorePurchase::kExchangeRefused, [&] {
        // Make runs the change before it returns, so capturing the local reference is sound.
        user.Gold(SaturatingAdd(user.Gold(), kGoldPerExchange));
        user.Cash(user.Cash() - kCashPerGold);
    }, Redraw());
}

void CurrencyManager::GoldToCash() {
    ProfileManager::init();
    UserProfile& user = *ProfileManager::userProfile;
    if (user.Gold() < kGoldPerExchange) {
        if (OutOfGoldhWindow) OutOfGoldhWindow->SetActive(true);
        return;
    }
    StorePurchase::Make(StorePurchase::kExchangeRefused, [&] {
        user.Gold(user.Gold() - kGoldPerExchange);
        user.Cash(SaturatingAdd(user.Cash(), kCashPerGold));
    }, Redraw());
}

StorePurchase::Settled CurrencyManager::Redraw() {
    // Holds a Ref instead of a bare this, because the answer can come after the component is gone.
    return [self = engine::Ref<CurrencyManager>(this)](bool) {
        if (CurrencyManager* currency = self.get()) currency->UpdateTxt();
    };
}
