// A body the physics world moves: thrown grenades, arrows and fallen soldiers.
#pragma once

#include "platform/engine/Component.h"

class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

// Uses the first collider on its own object as its shape (add the collider first). Each physics step
// writes the body's position and rotation back to the object. A kinematic body follows its transform
// instead and pushes dynamic bodies aside.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    // How much speed survives a bounce (0 dead, 1 perfectly elastic).
    float bounciness = 0.3f;
    float drag = 0;

    Vec3 velocity() const;
    void velocity(Vec3 value);
    Vec3 angularVelocity() const;
    void angularVelocity(Vec3 value);
    void AddForce(Vec3 force);
    void AddImpulse(Vec3 impulse);
    void AddImpulseAtPosition(Vec3 impulse, Vec3 worldPoint);

    std::string TypeName() const override { return "Rigidbody"; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    // The body itself is owned by the collider it was made from.
    btRigidBody* body_ = nullptr;
    Collider* shapeSource_ = nullptr;
    Vec3 pendingVelocity_{0};
    Vec3 pendingAngular_{0};
    Vec3 pendingImpulse_{0};
};

}  // namespace engine
