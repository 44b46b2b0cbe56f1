#include "store/FreeCreadits.h"

#include "data/ProfileManager.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Log.h"
#include "store/CurrencyManager.h"
#include "data/Saturating.h"
#include "store/StorePurchase.h"

void FreeCreadits::OnEnable() {
    ProfileManager::init();
    SetActive(DialogWindow, true);
    SetActive(AlertWindow, false);
}

void FreeCreadits::OnDisable() {
    SetActive(DialogWindow, false);
    SetActive(AlertWindow, false);
}

void FreeCreadits::OnClick(const std::string& action) {
    if (action == "CASH" || action == "GOLD") {
        SetActive(DialogWindow, false);
        ads::AdService::Instance().showRewardedVideo(&FreeCreadits::CompleteMethod);
        // The gift does not wait for the video, nor depend on how it ends.
        if (action == "CASH") {
            HandelCashSuccess();
        } else {
            HandelGoldSuccess();
        }
    } else if (action == "CLOSE") {
        gameObject().SetActive(false);
        if (CurrencyManager::instance) CurrencyManager::instance->UpdateTxt();
    }
}

void FreeCreadits::HandelCashSuccess() {
    ProfileManager::init();
    WriteResult(kCashMessage);
    UserProfile& user = *ProfileManager::userProfile;
    // A gift is on the disk for good before the panel says it was given.
    StorePurchase::Make(StorePurchase::kGiftRefused, [&] { user.Cash(SaturatingAdd(user.Cash(), kFreeCash)); }, ShowGiven());
}

void FreeCreadits::HandelGoldSuccess() {
    ProfileManager::init();
    WriteResult(kGoldMessage);
    UserProfile& user = *ProfileManager::userProfile;
    StorePurchase::Make(StorePurchase::kGiftRefused, [&] { user.Gold(SaturatingAdd(user.Gold(), kFreeGold)); }, ShowGiven());
}

StorePurchase::Settled FreeCreadits::ShowGiven() {
    // A refused gift says so in the store's own dialog; this panel then has nothing to show and closes.
    return [self = engine::Ref<FreeCreadits>(this)](const bool given) {
        FreeCreadits* const credits = self.get();
        if (!credits) return;
        if (given) {
            SetActive(credits->AlertWindow, true);
        } else {
            credits->gameObject().SetActive(false);
        }
    };
}

void FreeCreadits::WriteResult(const char* message) {
    if (TxtTitle) TxtTitle->text = kTitle;
    if (TxtMessage) TxtMessage->text = message;
}

void FreeCreadits::CompleteMethod(const bool completed) {
    if (!ads::AdService::Instance().debug()) return;
    engine::Log::Line(std::string("Completed ") + (completed ? "True" : "False"));
}
