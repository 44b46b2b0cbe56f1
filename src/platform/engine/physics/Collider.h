// Colliders: the shapes scene objects have in the physics world (box, capsule, sphere), solid or trigger.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class ColliderRig;
class PhysicsWorld;
class Rigidbody;

// A collider follows its object's transform. It is in the world while it is enabled and its object is
// active; `enabled(false)` takes it out (an edge-climb trigger switched on later, for one). Colliders
// without a rigid body are static or moved by their transform: the world re-reads a transform only when
// it changed, so static level geometry costs nothing per frame.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger never blocks; anything entering it calls OnTriggerEnter on the components of this object.
    bool isTrigger = false;
    // Offset of the shape from the object's origin, in the object's own axes (scaled with it).
    Vec3 center{0};

    // The rigid body that moves this collider (on this object or a parent), or null.
    Rigidbody* attachedRigidbody() const;
    // Whether the collider takes part in the world now (enabled, active, registered).
    bool inWorld() const;
    // Whether the shape turns with its object; an upright walker's capsule does not, so a soldier looking
    // around costs the world nothing.
    virtual bool TurnsWithObject() const { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The Bullet shape for the object's current scale.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
    // Shapes change only through their fields; call after changing one while the collider is in the world.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;
    PhysicsWorld* world_ = nullptr;
    // The animated figure this collider is a posed part of (see ColliderRig), or null.
    ColliderRig* rig_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    Vec3 shapeScale_{0};
    Vec3 syncedPosition_{0};
    Quat syncedRotation_{1, 0, 0, 0};
    // The transform's change count when the collider last matched it: unchanged means nothing to sync.
    uint64_t syncedChanges_ = 0;
    bool synced_ = false;
    // The broadphase box of a collider that moved: its shape's bounds then, grown by a slack.
    Vec3 looseMin_{0};
    Vec3 looseMax_{0};
    bool looseBox_ = false;
};

class BoxCollider final : public Collider {
public:
    // Full edge lengths before the object's scale.
    Vec3 size{1};
    std::string TypeName() const override { return "BoxCollider"; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    std::string TypeName() const override { return "SphereCollider"; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

// Upright capsule: `height` is the full height including both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    std::string TypeName() const override { return "CapsuleCollider"; }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace engine
