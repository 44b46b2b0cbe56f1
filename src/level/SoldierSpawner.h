// Creates hunting soldiers from templates at its place: after an initial delay, then at most one per interval.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/fpskit/EnemyAI.h"

class SoldierSpawner : public engine::Component {
public:
    // Far enough in the past that the first spawn is due as soon as spawning may begin.
    static constexpr float NeverSpawned = -1024;

    std::vector<engine::Template> NPCTemplates;
    float spawnDelay = 30;
    int32_t NPCIndex = 0;
    float spawnTime = 0;
    engine::Ref<engine::GameObject> NPCInstance;
    std::vector<engine::Ref<fpskit::EnemyAI>> Npcs;
    float initialDelayTime = 0;
    bool isPaused = true;

    void Start() override;
    void Update() override;

private:
    void Spawn(const engine::Template& recipe);
    engine::Routine startSpawningAfterDelay();

    bool reportedNoTemplates_ = false;
};
