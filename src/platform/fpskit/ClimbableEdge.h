// A ledge edge the player climbs: walking into its trigger lifts the player onto the top.
#pragma once

#include "platform/engine/Component.h"

namespace engine {
class Collider;
}

namespace fpskit {

// Sits on an object with a trigger collider along the foot of a ledge. While the trigger is switched on,
// a player who walks into it from below is lifted onto `landing` (PlayerCharacter::ClimbTo); a player
// already up there, or a soldier, is left alone.
class ClimbableEdge final : public engine::Component {
public:
    // The point on top of the ledge the player ends on.
    engine::Vec3 landing{0};

    std::string TypeName() const override { return "ClimbableEdge"; }
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace fpskit
