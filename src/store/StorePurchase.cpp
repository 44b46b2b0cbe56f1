#include "store/StorePurchase.h"

#include <memory>
#include <utility>

#include "data/ProfileManager.h"
#include "platform/engine/PrefTransaction.h"
#include "store/CurrencyManager.h"
#include "store/PurchaseRefused.h"

int StorePurchase::pending_ = 0;

// Counts an action as on its way for as long as its answer can still come: until it is heard, or until
// the engine drops the wait unheard (the game closing), so the store never stays locked.
class StorePurchase::OnItsWay {
public:
    OnItsWay() { ++pending_; }
    ~OnItsWay() { --pending_; }
    OnItsWay(const OnItsWay&) = delete;
    OnItsWay& operator=(const OnItsWay&) = delete;
};

void StorePurchase::Make(const std::string& refusal, const std::function<void()>& change, Settled settled) {
    if (Pending()) return;
    ProfileManager::init();
    // Shared: the answer is a copyable function, and the action is on its way until its last copy goes.
    auto onItsWay = std::make_shared<OnItsWay>();
    engine::PrefTransaction action(engine::Durability::SurvivesPowerLoss, engine::IfRefused::Discard);
    change();
    action.Commit([refusal, settled = std::move(settled), onItsWay = std::move(onItsWay)](const bool written) mutable {
        onItsWay.reset();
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
