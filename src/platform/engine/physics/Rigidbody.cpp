/*
 * Passes speeds and pushes on to the Bullet body while there is one, and keeps speeds and impulses
 * in pending fields while there is none. Enabling registers the component with its scene's physics
 * world; disabling, destroying and the destructor each ask that world to remove it.
 */
#include "platform/engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

Vec3 Rigidbody::velocity() const { return body_ ? Gl(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::velocity(Vec3 value) {
    pendingVelocity_ = value;
    if (body_) {
        body_->setLinearVelocity(Bt(value));
        // Bullet does not move a sleeping body, so it is woken for the new speed to take effect.
        body_->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? Gl(body_->getAngularVelocity()) : pendingAngular_; }

void Rigidbody::angularVelocity(Vec3 value) {
    pendingAngular_ = value;
    if (body_) {
        body_->setAngularVelocity(Bt(value));
        body_->activate(true);
    }
}

void Rigidbody::AddForce(Vec3 force) {
    // Unlike an impulse, a force given without a body is dropped.
    if (!body_) return;
    body_->applyCentralForce(Bt(force));
    body_->activate(true);
}

void Rigidbody::AddImpulse(Vec3 impulse) {
    if (!body_) {
        pendingImpulse_ += impulse;
        return;
    }
    body_->applyCentralImpulse(Bt(impulse));
    body_->activate(true);
}

void Rigidbody::AddImpulseAtPosition(Vec3 impulse, Vec3 worldPoint) {
    if (!body_) {
        pendingImpulse_ += impulse;
        return;
    }
    // Bullet takes the point relative to the centre of mass: (0, 3, 0) on a body centred at (0, 1,
    // 0) becomes (0, 2, 0).
    body_->applyImpulse(Bt(impulse), Bt(worldPoint) - body_->getCenterOfMassPosition());
    body_->activate(true);
}

void Rigidbody::OnEnable() {
    world_ = &gameObject().scene().System<PhysicsWorld>();
    world_->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
