#include "platform/fpskit/ClimbableEdge.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/fpskit/PlayerCharacter.h"

namespace fpskit {

namespace {

// Feet this far below the landing count as below the ledge.
constexpr float kBelowLedge = 0.5f;

}  // namespace

void ClimbableEdge::OnTriggerEnter(engine::Collider& other) {
    PlayerCharacter* player = other.gameObject().GetComponentInParent<PlayerCharacter>();
    if (!player || player->IsDead() || player->IsClimbing()) return;
    if (player->transform().position().y > landing.y - kBelowLedge) return;
    player->ClimbTo(landing);
}

}  // namespace fpskit
