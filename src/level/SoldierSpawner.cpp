/*
 * A coroutine begun in Start holds spawning back until the initial delay has passed; Update then
 * tries a spawn whenever more than spawnDelay seconds have gone by since spawnTime. Spawn checks
 * the level's count on GameController, which it also raises, and sets up the copy's EnemyAI before
 * starting it. spawnTime moves on only after a copy was made, so an attempt turned down before
 * that is repeated on the next frame.
 */
#include "level/SoldierSpawner.h"

#include "level/GameController.h"
#include "data/Saturating.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/fpskit/SpawnerPoint.h"

void SoldierSpawner::Start() {
    spawnTime = NeverSpawned;
    StartCoroutine(startSpawningAfterDelay());
}

void SoldierSpawner::Update() {
    if (isPaused) return;
    const int32_t count = static_cast<int32_t>(NPCTemplates.size());
    // The index turns every frame, spawn or not, so the frame a spawn falls due picks the template.
    NPCIndex = NPCIndex + 1 >= count ? 0 : NPCIndex + 1;
    // With the default delay of 30 the first comparison is against -1024 + 30 = -994, so it passes
    // at once.
    if (!(static_cast<float>(engine::Time::time()) > spawnTime + spawnDelay)) return;
    // Must come before NPCTemplates is indexed: with an empty list NPCIndex is 0, already past the
    // end.
    if (count == 0) {
        if (!reportedNoTemplates_) engine::Log::Line("SoldierSpawner '" + gameObject().name() + "' has no templates to spawn");
        reportedNoTemplates_ = true;
        return;
    }
    Spawn(NPCTemplates[NPCIndex]);
}

void SoldierSpawner::Spawn(const engine::Template& recipe) {
    GameController* controller = GameController::Instance.get();
    if (!controller || controller->TotalNPCSpawnedInThisLevel >= controller->GlobalPopulationlimit || !recipe) return;
    engine::GameObject* copy = engine::Instantiate(recipe, transform().position(), transform().rotation());
    if (!copy) return;
    fpskit::EnemyAI* ai = copy->GetComponent<fpskit::EnemyAI>();
    if (!ai) {
        // A copy nothing can kill would hold a place in the population for good.
        engine::Log::Line("Template '" + recipe.name + "' has no enemy AI; the copy is removed");
        engine::Destroy(*copy);
        spawnTime = static_cast<float>(engine::Time::time());
        return;
    }
    NPCInstance = engine::Ref<engine::GameObject>(copy);
    controller->TotalNPCSpawnedInThisLevel = SaturatingAdd(controller->TotalNPCSpawnedInThisLevel, 1);
    Npcs.emplace_back(ai);
    ai->spawnerPoint = engine::Ref<fpskit::SpawnerPoint>(GetComponent<fpskit::SpawnerPoint>());
    ai->patrol = false;
    ai->huntPlayer = true;
    ai->spawned = true;
    ai->standWatch = false;
    ai->StartAI();
    spawnTime = static_cast<float>(engine::Time::time());
}

engine::Routine SoldierSpawner::startSpawningAfterDelay() {
    co_await engine::WaitForSeconds{initialDelayTime};
    isPaused = false;
}
