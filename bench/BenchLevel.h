// A headless level with a given number of soldiers, all awake around the player, for measuring the engine's
// and the level's own work per frame as the enemies grow.
#pragma once

#include <cmath>
#include <memory>

#include "data/ProfileManager.h"
#include "level/EnemyGenrator.h"
#include "level/GameController.h"
#include "level/LevelRules.h"
#include "models/SoldierFigure.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/PlayerCharacter.h"

namespace bench {

// The player cannot die during a run, so the level stays in play.
constexpr float kEndlessHitPoints = 1e9f;
constexpr int kWarmUpFrames = 30;
// Close enough that 500 soldiers all stand within the generator's 60 units.
constexpr float kSpacing = 1.8f;

inline void BuildLevel(engine::Scene& scene, int enemies) {
    auto& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    controller.gameObject().AddComponent<LevelRules>();
    controller.GlobalPopulationlimit = enemies + 1;
    controller.totalEnemy = 1 << 30;
    fpskit::BuildBlock(scene, "Ground", {0, -0.5f, 0}, {400, 1, 400});
    engine::GameObject& player = fpskit::BuildPlayer(scene, {0, 0.1f, 0}, false);
    controller.PlayerObj = &player;
    engine::GameObject& point = scene.CreateObject("PlayerPoint0");
    controller.playerPoints.emplace_back(&point);
    engine::GameObject& holder = scene.CreateObject("EnemyGenrator");
    holder.AddComponent<EnemyGenrator>().playerObj = &player;
    // A square grid around the player, all within the generator's reach so every one is woken.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(enemies))));
    for (int i = 0; i < enemies; ++i) {
        const float x = (static_cast<float>(i % side) - side / 2.0f) * kSpacing;
        const float z = 12.0f + static_cast<float>(i / side) * kSpacing;
        engine::GameObject& soldier = fpskit::BuildSoldier(scene, {x, 0.1f, z});
        // Dressed as in the level, so their figures' animation is part of the frame.
        models::DressSoldier(soldier, models::SoldierLook::Varied({0.35f, 0.42f, 0.25f, 1}, static_cast<uint32_t>(i)));
        soldier.transform().SetParent(&holder.transform());
        soldier.GetComponent<fpskit::EnemyAI>()->standWatch = true;
        soldier.SetActive(false);
    }
}

inline std::unique_ptr<engine::Engine> MakeEngine(int enemies, bool level) {
    engine::Log::EchoToStderr(false);
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    ProfileManager::ResetForNewProcess();
    auto engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());
    engine->Scenes().Register("bench", {nullptr, [enemies, level](engine::Scene& scene) {
                                            if (level) BuildLevel(scene, enemies);
                                        }});
    engine->Scenes().SwitchNow("bench");
    for (int i = 0; i < kWarmUpFrames; ++i) engine->Frame();
    return engine;
}

inline void KeepPlayerAlive(engine::Engine& engine) {
    if (auto* player = engine.Scenes().activeScene()->FindObjectOfType<fpskit::PlayerCharacter>()) player->HitPoints(kEndlessHitPoints);
}

}  // namespace bench
