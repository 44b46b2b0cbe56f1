// An enemy spawner point: keeps track of the enemies started from it until they die.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fpskit {

class EnemyAI;

// Sits on a spawner's object. EnemyAI::StartAI registers the enemy here when the AI's `spawnerPoint`
// is set; the enemy's death removes it again. Counts never go below zero.
class SpawnerPoint final : public engine::Component {
public:
    void Track(EnemyAI& enemy);
    void EnemyDied(EnemyAI& enemy);
    // Enemies started from this point that are still alive.
    int AliveCount() const;
    int DeathCount() const { return deaths_; }
    std::vector<EnemyAI*> Alive() const;

    std::string TypeName() const override { return "SpawnerPoint"; }

private:
    std::vector<engine::Ref<EnemyAI>> tracked_;
    int deaths_ = 0;
};

}  // namespace fpskit
