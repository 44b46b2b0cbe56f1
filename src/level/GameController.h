// The controller of one level: start-up, the level's counters, completion, and every state change.
#pragma once

#include <cstdint>
#include <vector>

#include "level/ActionType.h"
#include "level/GameStates.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class GameController : public engine::Component {
public:
    // The preference that holds the start point of the next level start.
    static constexpr const char* LOCATION_KEY = "LOCATION_P";
    static constexpr int32_t StartPointCount = 10;
    static constexpr int32_t DefaultTotalEnemy = 10;
    static constexpr int32_t DefaultPopulationLimit = 5;
    static constexpr int32_t KillPay = 20;
    static constexpr int32_t HeadShotPay = 50;
    static constexpr float CompletedDelaySeconds = 1;
    static constexpr float FailedDelaySeconds = 3;

    engine::Ref<engine::GameObject> hitmarker;
    // The controller of the running level; the newest one created wins.
    static engine::Ref<GameController> Instance;
    engine::Ref<engine::GameObject> PlayWindow;
    engine::Ref<engine::GameObject> PausedWindow;
    engine::Ref<engine::GameObject> CompleteWindow;
    engine::Ref<engine::GameObject> FailedWindow;
    engine::Ref<engine::GameObject> LoadingWindow;
    GameStates GameState = GameStates::PLAYING;
    int32_t totalEnemy = DefaultTotalEnemy;
    int32_t enemyKilled = 0;
    int32_t headShots = 0;
    int32_t cash = 0;
    int32_t TotalNPCSpawnedInThisLevel = 0;
    int32_t GlobalPopulationlimit = DefaultPopulationLimit;
    float timer = 0;
    std::vector<engine::Ref<engine::GameObject>> playerPoints;
    engine::Ref<engine::GameObject> PlayerObj;

    void Awake() override;
    void Start() override;
    void Update() override;

    void doAction(ActionType action);

    // The enemy-death rule's bookkeeping: pay, count the kill, free a place in the population.
    void CountEnemyDeath(bool headShotKill);
    // Both result windows can open in one level (death during the completion delay); only the first
    // may put the level's cash into the player's record. True for that first caller.
    bool ClaimLevelCash();
    bool levelCashClaimed() const { return levelCashClaimed_; }

private:
    engine::Routine ShowCompleted();
    engine::Routine ShowFailed();
    void CheckSounds();
    void PlacePlayer(int32_t point);
    // The player's eyes see as wide as the settings say.
    void ApplyFieldOfView();
    void PrepareWeapons();
    void LoadLevel(const char* sceneName);

    bool levelCashClaimed_ = false;
};
