/*
 * Pays out a finished level, shows its figures and passes the player's next choice to the game
 * controller. Enabling the screen reads the level's results from the controller, adds the rewards
 * to the profile and moves the selected mission on by one. The buttons depend on that step having
 * happened: NEXT keeps it, while RESTART takes it back.
 */
#include "level/CompleteScerrn.h"

#include "data/ProfileManager.h"
#include "level/GameController.h"
#include "data/NumberFormat.h"
#include "data/Saturating.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/PrefTransaction.h"

namespace {

// Uses nothing but the delay it is given, so it does not depend on the screen, which is hidden
// right after the click.
engine::Routine InterstitialAfterWait(int milliseconds) {
    co_await engine::SleepOnThreadPool(milliseconds);
    engine::Time::timeScale(0);
    ads::AdService::Instance().showInterstitial();
}

}  // namespace

// The division drops the remainder: missions 1 to 9 pay BaseGold alone, mission 25 adds
// GoldPerTenMissions twice.
int32_t CompleteScerrn::MissionReward(int32_t mission) {
    return SaturatingAdd(SaturatingMul(GoldPerTenMissions, mission / 10), BaseGold);
}

// Head shots count on top of kills, and a longer time lowers the reward. With zero seconds the
// division gives infinity or NaN, which TruncateToInt32 turns into the largest value or 0.
int32_t CompleteScerrn::StarReward(int32_t kills, int32_t headShots, float seconds) {
    const int32_t points = SaturatingMul(SaturatingAdd(kills, headShots), StarsPerKill);
    return TruncateToInt32(static_cast<float>(points) / seconds);
}

void CompleteScerrn::OnEnable() {
    GameController* controller = GameController::Instance.get();
    if (!controller) return;
    ProfileManager::init();
    UserProfile& profile = *ProfileManager::userProfile;
    SetText(TxtKills, Format00(controller->enemyKilled));
    SetText(TxtTime, FormatClock(controller->timer));
    SetText(TxtHeadShots, Format00(controller->headShots));
    // The level's whole payout is one change of the save, on the disk before the screen shows it.
    const engine::PrefTransaction payout;
    if (controller->ClaimLevelCash()) profile.Cash(SaturatingAdd(profile.Cash(), controller->cash));
    SetText(TxtKillsReward, Format00(controller->cash));
    // Must be read before the mission is advanced below, so that the gold is for the mission just
    // finished.
    const int32_t gold = MissionReward(profile.SelectedMission());
    profile.Gold(SaturatingAdd(profile.Gold(), gold));
    SetText(TxtMissionReward, Format00(gold));
    profile.Star(SaturatingAdd(profile.Star(), StarReward(controller->enemyKilled, controller->headShots, controller->timer)));
    profile.SelectedMission(SaturatingAdd(profile.SelectedMission(), 1));
}

void CompleteScerrn::Start() {
    missioncomplete = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (missioncomplete && !missioncomplete->isPlaying()) missioncomplete->Play();
}

void CompleteScerrn::OnClick(const std::string& action) {
    GameController* controller = GameController::Instance.get();
    if (controller) {
        if (action == "NEXT") {
            ShowAd();
            controller->doAction(ActionType::NEXT);
            engine::Time::timeScale(1);
        } else if (action == "RESTART") {
            ProfileManager::init();
            UserProfile& profile = *ProfileManager::userProfile;
            const engine::PrefTransaction restart;
            // Undoes the advance made in OnEnable: after mission 5 the selection is 6, and this
            // returns it to 5 before the controller restarts.
            profile.SelectedMission(SaturatingSub(profile.SelectedMission(), 1));
            controller->doAction(ActionType::RESTART);
        } else if (action == "HOME") {
            controller->doAction(ActionType::HOME);
        } else if (action == "STORE") {
            controller->doAction(ActionType::STORE);
        }
    }
    // Reached for an unknown action or a missing controller too, so any click closes the screen.
    gameObject().SetActive(false);
}

void CompleteScerrn::ShowAd() { engine::Engine::Get().StartDetached(InterstitialAfterWait(AdWaitMilliseconds)); }
