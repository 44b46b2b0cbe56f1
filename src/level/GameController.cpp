/*
 * Runs one level from start-up to the scene change that ends it. Start derives the kill target
 * from the selected mission, places and equips the player and opens the play window. Deaths reach
 * CountEnemyDeath, which moves the counters, and Update compares them with the target and
 * completes the level. State changes go through doAction, which either opens a window, at once or
 * after a delay, or names the next scene for the loading screen.
 */
#include "level/GameController.h"

#include <string>

#include "data/ProfileManager.h"
#include "data/Saturating.h"
#include "menus/LoadingScreen.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Time.h"
#include "platform/fpskit/EnemyDirector.h"
#include "platform/engine/render/Camera.h"
#include "platform/fpskit/GameRules.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"

engine::Ref<GameController> GameController::Instance;

namespace {

// Advances the rotating start point. A value written from outside the game starts this level at point 0
// and is left as it stands: only values the game itself wrote are advanced.
int32_t TakeStartPoint() {
    const int32_t point = engine::PlayerPrefs::GetInt(GameController::LOCATION_KEY, 0);
    if (point < 0 || point >= GameController::StartPointCount) {
        engine::Log::Line("LOCATION_P " + std::to_string(point) + " is outside 0 to 9; starting at point 0");
        return 0;
    }
    // Point 3 stores 4 for the next level start, and point 9 wraps round to 0.
    engine::PlayerPrefs::SetInt(GameController::LOCATION_KEY, point + 1 < GameController::StartPointCount ? point + 1 : 0);
    return point;
}

}  // namespace

void GameController::Awake() { Instance = engine::Ref<GameController>(this); }

void GameController::Start() {
    SetActive(hitmarker, false);
    // The profile has to be loaded first: the mission below, the field of view and the sound
    // setting are all read from ProfileManager.
    ProfileManager::init();
    const int32_t mission = ProfileManager::userProfile->SelectedMission();
    enemyKilled = 0;
    headShots = 0;
    cash = 0;
    // Mission 1 needs 3 kills and mission 4 needs 9; the saturating helpers keep a huge mission
    // number from overflowing.
    totalEnemy = SaturatingAdd(SaturatingMul(2, mission), 1);
    // The player is moved before being switched on, so activation happens at the start point.
    PlacePlayer(TakeStartPoint());
    SetActive(PlayerObj, true);
    ApplyFieldOfView();
    PrepareWeapons();
    SetActive(PlayWindow, true);
    CheckSounds();
}

void GameController::Update() {
    // The timer and the kill check stand still in every state but PLAYING.
    if (GameState != GameStates::PLAYING) return;
    timer += engine::Time::deltaTime();
    // COMPLETE moves the state out of PLAYING, so the check above stops this from firing again on
    // the next frame.
    if (enemyKilled >= totalEnemy) doAction(ActionType::COMPLETE);
}

void GameController::doAction(ActionType action) {
    switch (action) {
    case ActionType::PAUSE:
        GameState = GameStates::PAUSED;
        SetActive(PlayWindow, false);
        SetActive(PausedWindow, true);
        break;
    case ActionType::RESUME:
        GameState = GameStates::PLAYING;
        SetActive(PlayWindow, true);
        break;
    // Both load the same scene; the mission played there is whatever the profile has selected when
    // the new controller starts.
    case ActionType::NEXT:
    case ActionType::RESTART:
        LoadLevel("Game");
        break;
    case ActionType::HOME:
        LoadLevel("Menu");
        break;
    case ActionType::STORE:
        LoadLevel("Store");
        break;
    case ActionType::FAIL:
        // The state changes at once, which stops Update, while the window itself waits for the
        // delay in ShowFailed.
        GameState = GameStates::FAILED;
        StartCoroutine(ShowFailed());
        break;
    case ActionType::COMPLETE:
        GameState = GameStates::COMPLETED;
        StartCoroutine(ShowCompleted());
        break;
    default:
        break;
    }
}

// A kill pays one rate or the other, not both: two body kills and one head shot give 20 + 20 + 50
// = 90. Lowering the population count is what lets EnemyGenrator wake further enemies.
void GameController::CountEnemyDeath(bool headShotKill) {
    if (headShotKill) {
        cash = SaturatingAdd(cash, HeadShotPay);
        headShots = SaturatingAdd(headShots, 1);
    } else {
        cash = SaturatingAdd(cash, KillPay);
    }
    enemyKilled = SaturatingAdd(enemyKilled, 1);
    TotalNPCSpawnedInThisLevel = SaturatingSub(TotalNPCSpawnedInThisLevel, 1);
}

// The flag is not cleared again, so there is one claim for the life of this controller.
bool GameController::ClaimLevelCash() {
    if (levelCashClaimed_) return false;
    levelCashClaimed_ = true;
    return true;
}

engine::Routine GameController::ShowCompleted() {
    co_await engine::WaitForSeconds{CompletedDelaySeconds};
    // The play window stays up through the delay and is swapped for the result only now.
    SetActive(PlayWindow, false);
    SetActive(CompleteWindow, true);
}

engine::Routine GameController::ShowFailed() {
    co_await engine::WaitForSeconds{FailedDelaySeconds};
    SetActive(PlayWindow, false);
    SetActive(FailedWindow, true);
}

void GameController::CheckSounds() {
    // Sound off is done by setting the listener's volume to 0, not by stopping the sources.
    engine::AudioListener::volume(ProfileManager::setttings->SoundIsOn() ? 1.0f : 0.0f);
}

void GameController::ApplyFieldOfView() {
    const auto* player = PlayerObj ? PlayerObj->GetComponent<fpskit::PlayerCharacter>() : nullptr;
    if (!player) return;
    // The camera is looked up on the same object as the eyes; if there is none, the field of view
    // stays as it was.
    if (auto* camera = player->Eyes().gameObject().GetComponent<engine::Camera>()) {
        camera->fieldOfView = ProfileManager::setttings->FieldOfView();
    }
}

void GameController::PlacePlayer(int32_t point) {
    // TakeStartPoint returns 0 to 9, so only the upper end needs checking; a scene may hold fewer
    // points or empty entries.
    if (point >= static_cast<int32_t>(playerPoints.size()) || !playerPoints[point] || !PlayerObj) {
        engine::Log::Line("Start point " + std::to_string(point) + " is missing; the player stays where the scene put it");
        return;
    }
    const engine::Transform& start = playerPoints[point]->transform();
    PlayerObj->transform().position(start.position());
    PlayerObj->transform().rotation(start.rotation());
}

void GameController::PrepareWeapons() {
    // The kit fills the weapon slots at the carrier's first frame, which may come after the play screen's
    // enable handling reads the weapon in hand; setting them up now as well (the set-up only copies the
    // record, so doing it twice changes nothing) lets the HUD see the real weapon from the start.
    if (!PlayerObj) return;
    if (fpskit::WeaponCarrier* carrier = PlayerObj->GetComponent<fpskit::WeaponCarrier>()) {
        fpskit::FindRules(gameObject().scene()).SetUpWeapons(*carrier);
    }
}

void GameController::LoadLevel(const char* sceneName) {
    // The name goes in before the window opens, so the loading screen finds it already set.
    LoadingScreen::sceneName = sceneName;
    SetActive(LoadingWindow, true);
}
