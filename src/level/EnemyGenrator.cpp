/*
 * Gathers its direct children at Start, then each frame activates the inactive ones within reach
 * of the player and adds them to the level's population count. GameController lowers that count at
 * each death, which makes room for later scans.
 */
#include "level/EnemyGenrator.h"

#include <glm/geometric.hpp>

#include "level/GameController.h"
#include "data/Saturating.h"
#include "platform/engine/Transform.h"

void EnemyGenrator::Start() {
    enemies.clear();
    for (engine::Transform* child : transform().children()) enemies.emplace_back(&child->gameObject());
}

void EnemyGenrator::Update() {
    GameController* controller = GameController::Instance.get();
    if (!controller || !playerObj) return;
    // The ceiling is checked once per scan: everything in reach this frame wakes, even past it.
    if (controller->TotalNPCSpawnedInThisLevel >= controller->GlobalPopulationlimit) return;
    const engine::Vec3 player = playerObj->transform().position();
    for (const engine::Ref<engine::GameObject>& entry : enemies) {
        engine::GameObject* enemy = entry.get();
        // Active enemies are skipped, so one that is already awake is not counted again on the
        // next frame.
        if (!enemy || enemy->activeSelf()) continue;
        if (glm::distance(enemy->transform().position(), player) > WakeDistance) continue;
        enemy->SetActive(true);
        controller->TotalNPCSpawnedInThisLevel = SaturatingAdd(controller->TotalNPCSpawnedInThisLevel, 1);
    }
}
