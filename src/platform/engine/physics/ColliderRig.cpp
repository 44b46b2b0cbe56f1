/*
 * Enters an animated figure's rig into the scene's PhysicsWorld when enabled, and removes it on
 * disable or destruction if world_ is set, which OnEnable does not do itself.
 */
#include "platform/engine/physics/ColliderRig.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

ColliderRig::ColliderRig() = default;

ColliderRig::~ColliderRig() {
    if (world_) world_->Remove(*this);
}

void ColliderRig::OnEnable() { gameObject().scene().System<PhysicsWorld>().Add(*this); }

void ColliderRig::OnDisable() {
    if (world_) world_->Remove(*this);
}

void ColliderRig::OnDestroy() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
