#include "store/StorePurchase.h"

#include <utility>

#include "data/ProfileManager.h"
#include "platform/engine/PrefTransaction.h"
#include "store/CurrencyManager.h"
#include "store/PurchaseRefused.h"

int StorePurchase::pending_ = 0;

void StorePurchase::Make(const std::string& refusal, const std::function<void()>& change, Settled settled) {
    if (Pending()) return;
    ProfileManager::init();
    ++pending_;
    engine::PrefTransaction action(engine::Durability::SurvivesPowerLoss, engine::IfRefused::Discard);
    change();
    action.Commit([refusal, settled = std::move(settled)](const bool written) {
        --pending_;
        if (!written) Refused(refusal);
        if (settled) settled(written);
    });
}

void StorePurchase::Refused(const std::string& refusal) {
    // The file holds none of the action, so the records read back from it are the player's real state.
    ProfileManager::userProfile->load();
    CurrencyManager::RedrawCounters();
    PurchaseRefused::Show(refusal + ": " + engine::PlayerPrefs::State().cannotSave + ".");
}
