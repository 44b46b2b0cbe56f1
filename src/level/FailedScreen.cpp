/*
 * Fills in the failure tally from the running GameController, pays the level's cash into the
 * profile once, and hands the player's choice back to the controller. The payout depends on
 * ClaimLevelCash, which the controller grants a single time.
 */
#include "level/FailedScreen.h"

#include "data/ProfileManager.h"
#include "level/GameController.h"
#include "data/NumberFormat.h"
#include "data/Saturating.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/PrefTransaction.h"

void FailedScreen::OnEnable() {
    GameController* controller = GameController::Instance.get();
    // Without a controller nothing is filled in, paid or frozen.
    if (!controller) return;
    ProfileManager::init();
    UserProfile& profile = *ProfileManager::userProfile;
    SetText(TxtKills, Format00(controller->enemyKilled));
    SetText(TxtTime, NoValue);
    SetText(TxtHeadShots, Format00(controller->headShots));
    if (controller->ClaimLevelCash()) {
        // The level's cash is on the disk before the screen shows it.
        const engine::PrefTransaction payout;
        // The transaction object lives to the end of this block, so the cash is written while it
        // is open.
        profile.Cash(SaturatingAdd(profile.Cash(), controller->cash));
    }
    // Shown even when the claim was refused, because the cash was still earned in this level.
    SetText(TxtKillsReward, Format00(controller->cash));
    SetText(TxtMissionReward, NoValue);
    StartCoroutine(ShowAd());
}

void FailedScreen::OnClick(const std::string& action) {
    if (GameController* controller = GameController::Instance.get()) {
        if (action == "RESTART") controller->doAction(ActionType::RESTART);
        else if (action == "HOME") controller->doAction(ActionType::HOME);
        else if (action == "STORE") controller->doAction(ActionType::STORE);
    }
    // The window closes after an unknown action too, though nothing is loaded then.
    gameObject().SetActive(false);
}

engine::Routine FailedScreen::ShowAd() {
    co_await engine::WaitForSeconds{FreezeDelaySeconds};
    engine::Time::timeScale(0);
}
