// A hittable part of an enemy (head, torso, limbs) with its own collider and damage multiplier.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fpskit {

class EnemyAI;

// Sits next to a collider on a child of the enemy's root. The head is the part whose object is named
// "NeckHead": a player's hit there makes the enemy's death a head shot.
class BodyPart final : public engine::Component {
public:
    static constexpr const char* kHeadName = "NeckHead";

    float damageMultiplier = 1;

    // A hit on this part: the enemy takes damage × multiplier. `byPlayer` decides whether the hit
    // records the head-shot flag (true only for the player's hits on "NeckHead").
    void Hit(float damage, bool byPlayer, engine::Vec3 direction = engine::Vec3(0));
    bool IsHead() const;
    EnemyAI* Owner() const;

    std::string TypeName() const override { return "BodyPart"; }
};

}  // namespace fpskit
