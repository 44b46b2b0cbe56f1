// What one of the player's shots, strikes or arrows struck: for the HUD's hit marker and the game's effects.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace fpskit {

class EnemyAI;

struct ShotHit {
    // Where it struck, the surface's normal there, and the way the shot travelled.
    engine::Vec3 point{0};
    engine::Vec3 normal{0};
    engine::Vec3 direction{0};
    // The object struck (a wall, a crate, a body part).
    engine::Ref<engine::GameObject> struck;
    // The enemy whose body part it was; empty for anything else.
    engine::Ref<EnemyAI> enemy;
    // The part was the head.
    bool head = false;
    // The enemy died of this hit.
    bool killed = false;

    bool OnEnemy() const { return static_cast<bool>(enemy); }
};

}  // namespace fpskit
