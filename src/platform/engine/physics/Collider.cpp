/*
 * Enters colliders into the scene's PhysicsWorld when enabled, removes them when disabled or
 * destroyed, and builds their Bullet shapes from their fields and the given scale. Absolute values
 * give mirrored scales the same shape, and a minimum of 0.001 keeps extents and radii above zero.
 */
#include "platform/engine/physics/Collider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

// A rig's posed collider counts without a broadphase handle of its own, since the rig's envelope
// represents it there.
bool Collider::inWorld() const { return object_ && (rig_ || object_->getBroadphaseHandle() != nullptr); }

void Collider::OnEnable() {
    world_ = &gameObject().scene().System<PhysicsWorld>();
    world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Collider::OnDestroy() {
    if (world_) world_->Remove(*this);
}

void Collider::ShapeChanged() {
    shapeScale_ = Vec3(0);
    synced_ = false;
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(0.001f));
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(radius * largest, 0.001f));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    // The wider of x and z scales the radius. At scale 1, height 2 and radius 0.5 leave a cylinder
    // of 1; a height under two radii leaves 0, a sphere.
    const float r = std::max(radius * std::max(std::abs(scale.x), std::abs(scale.z)), 0.001f);
    const float full = height * std::abs(scale.y);
    // Bullet's height is the cylinder between the caps.
    return std::make_unique<btCapsuleShape>(r, std::max(full - 2 * r, 0.0f));
}

}  // namespace engine
