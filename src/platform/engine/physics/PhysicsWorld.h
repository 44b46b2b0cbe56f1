// The scene's physics world (Bullet): keeps colliders and bodies, steps at a fixed rate, answers ray casts.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConvexShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class ColliderRig;
class Rigidbody;
struct QueryRegion;

struct RaycastOptions {
    float maxDistance = 1e6f;
    // Colliders of this object and its descendants are not hit (the shooter's own body).
    const GameObject* ignore = nullptr;
    bool hitTriggers = false;
};

// Reach it with `scene.System<PhysicsWorld>()`. Before the components' Update, it syncs moved colliders
// and steps the simulation in fixed 1/60 s steps of game time, so a time scale of 0 freezes bodies.
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // Never more steps than this in one frame, so a slow frame cannot snowball.
    static constexpr int kMaxStepsPerFrame = 5;
    // A collider that moves (a soldier's part, a walking capsule) gets a broadphase box this much larger
    // on every side, so Bullet's tree is touched when the shape has left its box, not at every step.
    static constexpr float kLooseBoxSlack = 0.3f;
    // A figure's envelope, the one broadphase box for all its posed colliders, is this much larger than its
    // reach on every side; it moves along once the figure has walked half of that, leaving the other half
    // for the moves of one frame.
    static constexpr float kRigSlack = 0.4f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    Vec3 gravity() const { return gravity_; }
    void gravity(Vec3 value);

    void BeforeUpdate(float deltaTime) override;

    // The nearest non-trigger collider along the ray (direction need not be normalized).
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, const RaycastOptions& options = {});
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, const RaycastOptions& options = {});
    // The colliders whose shapes overlap a sphere.
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, bool hitTriggers = false);
    // Sweeps a convex shape from one point to another; false when nothing is in the way.
    // Dynamic bodies and triggers do not stop a sweep, and neither do surfaces the shape moves away from.
    bool SweepTest(const btConvexShape& shape, Vec3 from, Vec3 to, const GameObject* ignore, RaycastHit& hit);

    // Brings newly enabled colliders and moved transforms into the world (done each frame; ray casts
    // call it too, so a collider made this frame is already seen).
    void Sync();
    // Steps the simulation once by a fixed step; tests use it to step by hand.
    void Step(float seconds);

    // The Bullet objects, for the few callers that need more than the facade gives.
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    // The collider a Bullet object stands for, or null (a figure's envelope stands for none).
    static Collider* ColliderOf(const btCollisionObject* object);
    int colliderCount() const { return static_cast<int>(colliders_.size()); }

private:
    friend class Collider;
    friend class ColliderRig;
    friend class Rigidbody;
    friend class CharacterController;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Insert(Collider& collider);
    void Extract(Collider& collider);
    void SyncCollider(Collider& collider);
    // After a collider's pose was written: moves its broadphase box along when the shape has left it.
    void Refit(Collider& collider);
    void FlushPending();
    void WriteBack();
    void FireTriggers();
    void Add(ColliderRig& rig);
    void Remove(ColliderRig& rig);
    ColliderRig* RigOf(const Collider& collider) const;
    // Moves the shared box of a figure's posed colliders along when the figure has walked out of it.
    void FollowRig(ColliderRig& rig);
    // Runs a query's own test on the posed colliders of the figures whose envelopes it met: those near
    // its region, each put where its limb is now.
    template <class Test>
    void TestPosed(const std::vector<ColliderRig*>& figures, const QueryRegion& region, const GameObject* ignore, bool hitTriggers,
                   Test&& test);
    template <class RayCallback>
    void TestPosedWithRay(RayCallback& callback, Vec3 from, Vec3 to, const RaycastOptions& options);
    void CatchUp(Collider& member);
    float ReachOf(const ColliderRig& rig) const;

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vec3 gravity_{0, -9.81f, 0};
    float accumulator_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> pending_;
    std::vector<Rigidbody*> bodies_;
    std::vector<ColliderRig*> rigs_;
    // Posed colliders whose object changed its scale: they get a new shape before the next query.
    std::vector<Collider*> reshaping_;
    struct TriggerContacts {
        Ref<Collider> trigger;
        std::vector<const Collider*> inside;
    };
    std::vector<TriggerContacts> triggers_;
};

// Shortcuts against the active scene's world.
class Physics {
public:
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, const RaycastOptions& options = {});
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance);
};

}  // namespace engine
