/*
 * Keeps a Bullet collision world in step with the engine's transforms and answers rays, sweeps and
 * overlaps against it. Added colliders wait in a pending list until a flush builds their Bullet
 * objects; syncs, steps and queries flush first. Colliders under a ColliderRig stay out of
 * Bullet's world: one envelope per rig stands in the broadphase, and rays and overlaps that meet
 * it test the rig's members afterwards at their current poses. BeforeUpdate runs a frame in order:
 * transforms into Bullet, fixed steps, simulated poses back to transforms, then trigger callbacks.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <btBulletDynamicsCommon.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/physics/BulletMath.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ColliderRig.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

// What a query reaches: the segment of a ray, or the box a sweep or an overlap covers.
struct QueryRegion {
    // The two ends of the segment for a ray; for a box, the low and the high corner, which must be
    // given in that order.
    btVector3 from, to;
    bool ray = false;

    static QueryRegion Ray(const btVector3& from, const btVector3& to) { return {from, to, true}; }
    static QueryRegion Box(const btVector3& low, const btVector3& high) { return {low, high, false}; }

    // For a ray, each axis gives the stretch of the segment, as fractions from 0 to 1, that lies
    // between the box's two faces; the ray meets the box if the three stretches share a point. A
    // ray from x = 0 to 10 against a box from 4 to 6 is inside that slab from 0.4 to 0.6.
    bool MeetsBox(const btVector3& low, const btVector3& high) const {
        if (!ray) return TestAabbAgainstAabb2(from, to, low, high);
        // The segment against the box, slab by slab.
        btScalar enter = 0, leave = 1;
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar start = from[axis], length = to[axis] - start;
            // Along this axis the segment hardly moves, so dividing by its length would blow up.
            // It is either between the faces all the way or misses the box.
            if (btFabs(length) < SIMD_EPSILON) {
                if (start < low[axis] || start > high[axis]) return false;
                continue;
            }
            btScalar near = (low[axis] - start) / length, far = (high[axis] - start) / length;
            // A ray running towards lower coordinates meets the high face first, so the two
            // fractions trade places.
            if (near > far) std::swap(near, far);
            enter = std::max(enter, near);
            leave = std::min(leave, far);
            // If x allows 0.4 to 0.6 and y allows 0.7 to 0.9, enter is 0.7 and leave 0.6: the ray
            // has left one slab before it reaches the other.
            if (enter > leave) return false;
        }
        return true;
    }

    // Finds the point of the region nearest to the centre and compares squared lengths, which
    // spares a root. Touching exactly counts as meeting.
    bool MeetsSphere(const btVector3& centre, btScalar radius) const {
        btVector3 nearest;
        if (ray) {
            const btVector3 along = to - from;
            const btScalar length2 = along.length2();
            // The centre's projection on the segment, as a fraction held between its ends. A
            // segment of almost no length would divide by zero, so it counts as its starting
            // point.
            const btScalar t = length2 > SIMD_EPSILON ? btClamped((centre - from).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
            nearest = from + along * t;
        } else {
            // Clamping the centre to the two corners gives the nearest point of the box. A centre
            // inside the box stays where it is, so the distance is zero and the sphere always
            // meets it.
            nearest = centre;
            nearest.setMax(from);
            nearest.setMin(to);
        }
        return (centre - nearest).length2() <= radius * radius;
    }
};

namespace {

// Rays longer than this lose precision in Bullet's float maths and reach nothing a level holds anyway.
constexpr float kLongestRay = 5000;
// Overlaps reach a little past their shapes: contacts count from Bullet's contact distance.
constexpr float kQueryMargin = 0.05f;
// Marks a figure's envelope among Bullet's objects; its user pointer is then the figure's rig.
constexpr int kEnvelopeMark = 1;

// The mark has to be checked before the cast: on any other object here the user pointer leads to a
// collider, not to a rig.
ColliderRig* FigureOf(const btCollisionObject* object) {
    return object && object->getUserIndex() == kEnvelopeMark ? static_cast<ColliderRig*>(object->getUserPointer()) : nullptr;
}

// The object itself counts as under the root, as do its descendants at any depth. A null root
// holds nothing, which is how a query without an ignored object lets everything through.
bool UnderRoot(const GameObject& object, const GameObject* root) {
    if (!root) return false;
    for (const Transform* step = &object.transform(); step; step = step->parent()) {
        if (&step->gameObject() == root) return true;
    }
    return false;
}

// An object that leads to no collider is refused, and that includes envelopes. The trigger flag is
// read from the collider at query time, not from the flags its Bullet object was built with.
bool Accepts(const btCollisionObject* object, const GameObject* ignore, bool hitTriggers) {
    const Collider* collider = PhysicsWorld::ColliderOf(object);
    if (!collider) return false;
    if (collider->isTrigger && !hitTriggers) return false;
    return !UnderRoot(collider->gameObject(), ignore);
}

// The object must lead to a collider, since the result is used without a check. Where no rigidbody
// is attached, rigidbodyObject falls back to the collider's own object, so it is filled in for
// every hit.
RaycastHit MakeHit(const btCollisionObject* object, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    Collider* collider = PhysicsWorld::ColliderOf(object);
    hit.collider = collider;
    hit.gameObject = &collider->gameObject();
    Rigidbody* body = collider->attachedRigidbody();
    hit.rigidbodyObject = body ? &body->gameObject() : &collider->gameObject();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

// A query's look at the broadphase: the figures whose envelopes it meets are noted, for their posed
// colliders to be tested one by one after it; everything else is taken or left as it may be hit.
template <class Callback>
struct LooksAtFigures : Callback {
    template <class... Args>
    explicit LooksAtFigures(const GameObject* ignore, bool hitTriggers, Args&&... args)
        : Callback(std::forward<Args>(args)...), ignore_(ignore), hitTriggers_(hitTriggers) {}
    // Bullet's own group and mask test is deliberately not called: envelopes are added with a mask
    // of 0 and it would turn them away before they could be noted. Answering false for an envelope
    // keeps its sphere from being reported as a hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ColliderRig* figure = FigureOf(object)) {
            figures.push_back(figure);
            return false;
        }
        return Accepts(object, ignore_, hitTriggers_);
    }
    const GameObject* ignore_;
    bool hitTriggers_;
    // Mutable because Bullet declares needsCollision const, and that is where figures are noted.
    // The ignored object is not applied to them here; TestPosed does that.
    mutable std::vector<ColliderRig*> figures;
};

using NearestRay = LooksAtFigures<btCollisionWorld::ClosestRayResultCallback>;
using EveryRay = LooksAtFigures<btCollisionWorld::AllHitsRayResultCallback>;

// The nearest thing that stops a moving shape: static and kinematic colliders that are no
// triggers. Simulated bodies are passed through. The two points must differ, because the direction
// is normalised here; SweepTest turns shorter moves away first.
struct NearestSweep final : btCollisionWorld::ClosestConvexResultCallback {
    NearestSweep(const btVector3& from, const btVector3& to, const GameObject* ignore)
        : ClosestConvexResultCallback(from, to), ignore_(ignore), direction_((to - from).normalized()) {}
    // What walks meets a figure's capsule, not the parts it holds out: envelopes are not colliders.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (const auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) return false;
        return Accepts(object, ignore_, false);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Bullet may give the normal in the space of the object that was hit, so it is turned into
        // world space before it is compared with the direction. Moving along +x, a wall facing
        // back has normal (-1, 0, 0) and gives -1, a hit; a floor slid along has (0, 1, 0) and
        // gives 0. Returning without the base call leaves the closest fraction alone, so a surface
        // further on can still be the hit.
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the shape is leaving does not hold it back; otherwise touching walls would glue.
        if (normal.dot(direction_) > -0.01f) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const GameObject* ignore_;
    btVector3 direction_;
};

// Gathers the colliders that touch one object, each of them once. The same instance can be passed
// to several tests in a row, and what they find adds up in one list.
struct Contacts : btCollisionWorld::ContactResultCallback {
    explicit Contacts(const btCollisionObject* self) : self_(self) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b,
                             int, int) override {
        // Bullet also reports points that are close but still apart, with a positive distance.
        // Only touching or overlapping shapes count here.
        if (point.getDistance() > 0) return 0;
        // Bullet may hand the pair over in either order, so the other object is whichever is not
        // self.
        const btCollisionObject* other = a->getCollisionObject() == self_ ? b->getCollisionObject() : a->getCollisionObject();
        // One pair can yield several contact points, so a collider that is already listed is left
        // out.
        if (Collider* collider = PhysicsWorld::ColliderOf(other); collider && std::find(found.begin(), found.end(), collider) == found.end()) {
            found.push_back(collider);
        }
        return 0;
    }
    const btCollisionObject* self_;
    std::vector<Collider*> found;
};

// A trigger stands in the same world it is tested against, so it has to be kept from finding
// itself. No object is ignored in an overlap, hence the null.
struct Overlaps final : LooksAtFigures<Contacts> {
    Overlaps(const btCollisionObject* self, bool hitTriggers) : LooksAtFigures<Contacts>(nullptr, hitTriggers, self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && LooksAtFigures<Contacts>::needsCollision(proxy);
    }
};

// The region an object's shape covers where it stands, with the query margin.
QueryRegion RegionAround(const btCollisionObject& object) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 margin(kQueryMargin, kQueryMargin, kQueryMargin);
    return QueryRegion::Box(low - margin, high + margin);
}

// Does nothing when the item is not in the list, so callers need not know whether it is. The order
// of the rest is kept.
template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
    if (auto found = std::find(list.begin(), list.end(), item); found != list.end()) list.erase(found);
}

// Where the shape sits: the object's pose with the collider's centre offset turned and scaled with it. A
// shape that keeps upright keeps the world's axes; a body always turns.
btTransform PoseOf(const Collider& collider, bool turns) {
    // For a centre of (0, 1, 0), a scale of 2, a position of (5, 0, 0) and no rotation, the origin
    // is (5, 2, 0). WriteBack undoes this sum for simulated bodies, so the two must change
    // together.
    const Transform& transform = collider.transform();
    const Quat rotation = turns ? transform.rotation() : Quat(1, 0, 0, 0);
    const Vec3 origin = transform.position() + rotation * (collider.center * transform.lossyScale());
    return btTransform(Bt(rotation), Bt(origin));
}

// Bullet's world, which at every step refreshes the bounds of the bodies it moves itself and leaves the rest
// to the sync: static and transform-moved colliders change only when their transforms do.
class LevelDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bullet's own version may also walk static objects. Here that would put back tight boxes over
    // the loose ones that Refit and FollowRig place.
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isActive()) updateSingleAabb(body);
        }
    }

    // Only bodies can be kinematic; a level's thousand walls and soldiers need not be looked at.
    void saveKinematicState(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
        }
    }

    // Without a single body there is nothing to move, pair or solve: the broadphase only keeps its tree.
    void internalSingleStepSimulation(btScalar timeStep) override {
        if (m_nonStaticRigidBodies.size() > 0) {
            btDiscreteDynamicsWorld::internalSingleStepSimulation(timeStep);
            return;
        }
        performDiscreteCollisionDetection();
    }
};

// Touching pairs a level has at once, with room to spare: a few soldiers and bodies among static walls. Past
// them a contact or a pair's algorithm is allocated on its own, so a crowd costs only that.
constexpr int kContactPoolSize = 512;
constexpr int kPairAlgorithmPoolSize = 512;

btDefaultCollisionConstructionInfo LevelSizedPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPairAlgorithmPoolSize;
    return info;
}

}  // namespace

// Each Bullet part is handed raw pointers to earlier ones, so the class has to declare these
// members in this order: members are initialised in order of declaration, whatever the list here
// says.
PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(LevelSizedPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<LevelDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())) {
    world_->setGravity(Bt(gravity_));
}

// Colliders, rigs and bodies can outlive the world, so their pointers to it are cleared. Their
// Bullet objects are taken out while the world still exists to let go of them.
PhysicsWorld::~PhysicsWorld() {
    // Colliders normally leave with their objects first; whatever is left lets go of the world here.
    for (ColliderRig* rig : rigs_) {
        for (Collider* member : rig->members_) {
            Extract(*member);
            member->rig_ = nullptr;
            member->world_ = nullptr;
        }
        rig->members_.clear();
        world_->removeCollisionObject(rig->envelope_.get());
        rig->envelope_.reset();
        rig->envelopeShape_.reset();
        rig->world_ = nullptr;
    }
    for (Collider* collider : colliders_) {
        Extract(*collider);
        collider->world_ = nullptr;
    }
    for (Collider* collider : pending_) collider->world_ = nullptr;
    for (Rigidbody* body : bodies_) body->world_ = nullptr;
}

// Bullet passes the new value on to the awake bodies it moves, except those flagged
// BT_DISABLE_WORLD_GRAVITY. Insert sets that flag for bodies that do not use gravity.
void PhysicsWorld::gravity(Vec3 value) {
    gravity_ = value;
    world_->setGravity(Bt(value));
}

// The counterpart of FigureOf: an envelope gives null, since its pointer is a rig. So does an
// object with no user pointer, such as the probe in OverlapSphere.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object) {
    return object && object->getUserIndex() != kEnvelopeMark ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// Only queues the collider; its shape and Bullet object are made at the next flush, from the
// values it has by then. One that is already queued, in the world or held by a rig is left as it
// is, so adding twice does no harm.
void PhysicsWorld::Add(Collider& collider) {
    if (collider.rig_ || std::find(pending_.begin(), pending_.end(), &collider) != pending_.end()) return;
    if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
    pending_.push_back(&collider);
}

// Takes the collider out of whichever lists hold it: waiting, due for a new shape, in a rig, or in
// the world. It does nothing harmful to a collider that was still waiting and has no Bullet object
// yet.
void PhysicsWorld::Remove(Collider& collider) {
    EraseOne(pending_, &collider);
    EraseOne(reshaping_, &collider);
    if (ColliderRig* rig = collider.rig_) {
        EraseOne(rig->members_, &collider);
        collider.rig_ = nullptr;
        Extract(collider);
    } else if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) {
        Extract(collider);
        EraseOne(colliders_, &collider);
    }
    // The Bullet body belonged to this collider and went with it, so a rigidbody that borrowed it
    // must drop its pointer.
    for (Rigidbody* body : bodies_) {
        if (body->shapeSource_ == &collider) {
            body->shapeSource_ = nullptr;
            body->body_ = nullptr;
        }
    }
    std::erase_if(triggers_, [&](const TriggerContacts& entry) { return entry.trigger.get() == &collider || !entry.trigger; });
    // A collider that is taken out and added again while it stands in a trigger is no longer known
    // there, so it counts as entering anew.
    for (auto& entry : triggers_) std::erase(entry.inside, &collider);
}

// Insert is what asks RigOf, so a collider that was inserted before its rig arrived keeps its own
// place in Bullet's world.
void PhysicsWorld::Add(ColliderRig& rig) {
    if (rig.world_ == this) return;
    rig.world_ = this;
    // Makes the FollowRig call below place the box now, whatever an earlier stay in a world left
    // in these fields.
    rig.boxPlaced_ = false;
    rigs_.push_back(&rig);
    // The envelope answers no query itself and pairs with nothing: it only tells a query that the figure
    // is near.
    rig.envelopeShape_ = std::make_unique<btSphereShape>(std::max(rig.reach, 0.01f));
    rig.envelope_ = std::make_unique<btCollisionObject>();
    rig.envelope_->setCollisionShape(rig.envelopeShape_.get());
    // This transform only gives the envelope its first box. Afterwards FollowRig moves the
    // broadphase box alone and leaves the object's transform where it was.
    rig.envelope_->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(rig.transform().TransformPoint(rig.centre))));
    rig.envelope_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    rig.envelope_->setUserPointer(&rig);
    rig.envelope_->setUserIndex(kEnvelopeMark);
    world_->addCollisionObject(rig.envelope_.get(), btBroadphaseProxy::StaticFilter, 0);
    FollowRig(rig);
}

void PhysicsWorld::Remove(ColliderRig& rig) {
    // Its colliders stay in the world as ordinary ones, synced every frame they move.
    for (Collider* member : rig.members_) {
        // The member's object was built for the rig and is not in Bullet's world, so it is dropped
        // and the member waits for the next flush to be built again.
        Extract(*member);
        member->rig_ = nullptr;
        pending_.push_back(member);
    }
    rig.members_.clear();
    world_->removeCollisionObject(rig.envelope_.get());
    rig.envelope_.reset();
    rig.envelopeShape_.reset();
    EraseOne(rigs_, &rig);
    // Has to be cleared before that flush: RigOf then turns this rig down, and the former members
    // go into Bullet's world.
    rig.world_ = nullptr;
}

// The search starts at the parent, so a collider on the rig's own object does not count as one of
// its posed members. A rig that is not in this world is not returned, as it has no envelope here
// to stand for the collider.
ColliderRig* PhysicsWorld::RigOf(const Collider& collider) const {
    const Transform* parent = collider.transform().parent();
    ColliderRig* rig = parent ? parent->gameObject().GetComponentInParent<ColliderRig>() : nullptr;
    return rig && rig->world_ == this ? rig : nullptr;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
    bodies_.push_back(&body);
    // The collider on this object now moves with the body: rebuild it as part of one.
    if (Collider* collider = body.GetComponent<Collider>(); collider && collider->world_ == this) {
        // Add turns away a collider it already holds, so the Remove must come first. The new
        // Bullet body appears at the next flush, when Insert finds the rigidbody in bodies_.
        Remove(*collider);
        Add(*collider);
    }
}

// The body leaves bodies_ first, so that Insert later rebuilds the collider as a plain object. It
// also means that removing the collider no longer finds this body to clear its pointers, which is
// why they are cleared by hand.
void PhysicsWorld::Remove(Rigidbody& body) {
    EraseOne(bodies_, &body);
    if (Collider* collider = body.shapeSource_) {
        Remove(*collider);
        body.body_ = nullptr;
        body.shapeSource_ = nullptr;
        // A collider that is switched off must not come back into the world just because its body
        // left.
        if (collider->isActiveAndEnabled()) Add(*collider);
    }
    body.body_ = nullptr;
}

// Builds the shape and the Bullet object, as a rigid body or as a static object, and records the
// pose they were built from. It does not put the collider in colliders_; callers see to that.
void PhysicsWorld::Insert(Collider& collider) {
    const Vec3 scale = collider.transform().lossyScale();
    collider.shape_ = collider.MakeShape(scale);
    // Kept so that SyncCollider and CatchUp can tell when the shape no longer fits the object's
    // scale.
    collider.shapeScale_ = scale;
    Rigidbody* body = collider.GetComponent<Rigidbody>();
    // Only the collider that GetComponent returns carries the body. Any other collider on the same
    // object takes the other branch and becomes a static object.
    const bool asBody = body && body->world_ == this && std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end() &&
                        body->GetComponent<Collider>() == &collider;
    ColliderRig* rig = nullptr;
    if (asBody) {
        btVector3 inertia(0, 0, 0);
        // A mass of 0 tells Bullet that a body cannot be moved, which suits a kinematic one. For
        // the others a mass of 0 or less is raised to 0.001, so that they still fall and can be
        // pushed.
        const float mass = body->isKinematic ? 0.0f : std::max(body->mass, 0.001f);
        if (mass > 0) collider.shape_->calculateLocalInertia(mass, inertia);
        // No motion state is given, so WriteBack reads the pose straight from the body.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, collider.shape_.get(), inertia);
        info.m_startWorldTransform = PoseOf(collider, true);
        info.m_restitution = body->bounciness;
        info.m_friction = 0.6f;
        info.m_linearDamping = body->drag;
        info.m_angularDamping = 0.2f;
        auto rigid = std::make_unique<btRigidBody>(info);
        if (body->isKinematic) {
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        // Must be set before the body is added, because addRigidBody gives world gravity to a
        // dynamic body without this flag.
        if (!body->useGravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (collider.isTrigger) rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        rigid->setUserPointer(&collider);
        // Small fast things (arrows, grenades) must not tunnel through thin walls.
        const float radius = 0.5f * std::min({scale.x, scale.y, scale.z});
        // With a scale of (0.2, 0.2, 1) the radius is 0.1: a move of more than 0.1 in one step is
        // swept with a sphere of radius 0.08. The figures come from the object's scale, not from
        // the size of its shape.
        rigid->setCcdMotionThreshold(radius);
        rigid->setCcdSweptSphereRadius(radius * 0.8f);
        world_->addRigidBody(rigid.get());
        if (!body->useGravity) rigid->setGravity(btVector3(0, 0, 0));
        rigid->setLinearVelocity(Bt(body->pendingVelocity_));
        rigid->setAngularVelocity(Bt(body->pendingAngular_));
        // Applied after the velocity is set, since setting it later would overwrite what the
        // impulse adds.
        if (glm::dot(body->pendingImpulse_, body->pendingImpulse_) > 0) rigid->applyCentralImpulse(Bt(body->pendingImpulse_));
        // An impulse is spent once; left in place, it would push the body again each time the
        // collider is rebuilt.
        body->pendingImpulse_ = Vec3(0);
        // A borrowed pointer: the collider owns the Bullet body through object_, and the Remove
        // methods clear this one when the collider goes.
        body->body_ = rigid.get();
        body->shapeSource_ = &collider;
        collider.object_ = std::move(rigid);
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(collider.shape_.get());
        object->setWorldTransform(PoseOf(collider, collider.TurnsWithObject()));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setUserPointer(&collider);
        // Static objects pair only with moving bodies: walls touching walls make no pairs for Bullet to
        // keep. A figure's posed colliders stay out of Bullet's world: its envelope stands for them.
        rig = RigOf(collider);
        if (!rig) world_->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        collider.object_ = std::move(object);
    }
    // The loose box belonged to an earlier object. The new one has the box Bullet just gave it, so
    // the next Refit must place its own.
    collider.looseBox_ = false;
    collider.syncedPosition_ = collider.transform().position();
    collider.syncedRotation_ = collider.transform().rotation();
    collider.syncedChanges_ = collider.transform().worldChanges();
    collider.synced_ = true;
    // Nothing is known to be inside yet, so whatever already stands in a new trigger enters it at
    // the next FireTriggers.
    if (collider.isTrigger) triggers_.push_back({Ref<Collider>(collider), {}});
    if (rig) {
        collider.rig_ = rig;
        rig->members_.push_back(&collider);
    }
}

// Takes the object out of Bullet's world before freeing it, and frees it before the shape it
// points to. The lists that hold the collider are left to the caller. Without an object there is
// nothing to take out, and the call is harmless.
void PhysicsWorld::Extract(Collider& collider) {
    if (collider.object_) {
        if (auto* rigid = btRigidBody::upcast(collider.object_.get())) {
            world_->removeRigidBody(rigid);
        } else if (collider.object_->getBroadphaseHandle()) {
            // Reached only with a broadphase handle: a rig's member was kept out of Bullet's
            // world, has none, and is simply freed.
            world_->removeCollisionObject(collider.object_.get());
        }
    }
    collider.object_.reset();
    collider.shape_.reset();
    collider.synced_ = false;
}

void PhysicsWorld::FlushPending() {
    // The list is emptied before the walk because Remove erases from reshaping_, which would upset
    // a loop over it. Add then queues the collider in pending_, so it gets its new shape further
    // down in this same call.
    for (Collider* collider : std::exchange(reshaping_, {})) {
        Remove(*collider);
        Add(*collider);
    }
    if (pending_.empty()) return;
    std::vector<Collider*> adding;
    adding.swap(pending_);
    for (Collider* collider : adding) {
        Insert(*collider);
        // A rig's member is listed in the rig alone, which keeps Sync from looking at it every
        // frame.
        if (!collider->rig_) colliders_.push_back(collider);
    }
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    auto* rigid = btRigidBody::upcast(collider.object_.get());
    // A simulated body takes its pose from Bullet, and WriteBack carries it to the transform;
    // pushing the transform back would fight the simulation.
    if (rigid && !rigid->isStaticOrKinematicObject()) return;
    const Transform& transform = collider.transform();
    // Most colliders (walls, crates, the parts of a standing soldier) have not moved since the last frame.
    if (collider.synced_ && transform.worldChanges() == collider.syncedChanges_) return;
    const bool turns = rigid || collider.TurnsWithObject();
    const Vec3 position = transform.position();
    // An upright shape is compared with its own stored rotation, so an object that only turns on
    // the spot needs no new box.
    const Quat rotation = turns ? transform.rotation() : collider.syncedRotation_;
    if (collider.synced_ && position == collider.syncedPosition_ && rotation == collider.syncedRotation_) {
        collider.syncedChanges_ = transform.worldChanges();
        return;
    }
    const Vec3 scale = transform.lossyScale();
    if (scale != collider.shapeScale_) {
        // A new scale needs a new shape: rebuild the collider from scratch.
        Extract(collider);
        Insert(collider);
        return;
    }
    // The pose has to be set before Refit, which measures the box from it.
    collider.object_->setWorldTransform(PoseOf(collider, turns));
    Refit(collider);
    collider.syncedPosition_ = position;
    collider.syncedRotation_ = rotation;
    collider.syncedChanges_ = transform.worldChanges();
    collider.synced_ = true;
}

void PhysicsWorld::Refit(Collider& collider) {
    btCollisionObject& object = *collider.object_;
    if (btRigidBody::upcast(&object) || !object.getBroadphaseHandle()) {
        world_->updateSingleAabb(&object);
        return;
    }
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    // Bullet keeps contacts a little way out of a shape: the box must hold that reach too.
    const Vec3 reach(gContactBreakingThreshold);
    const Vec3 min = Gl(low) - reach, max = Gl(high) + reach;
    if (collider.looseBox_ && glm::all(glm::greaterThanEqual(min, collider.looseMin_)) && glm::all(glm::lessThanEqual(max, collider.looseMax_))) {
        return;
    }
    collider.looseMin_ = min - Vec3(kLooseBoxSlack);
    collider.looseMax_ = max + Vec3(kLooseBoxSlack);
    collider.looseBox_ = true;
    world_->getBroadphase()->setAabb(object.getBroadphaseHandle(), Bt(collider.looseMin_), Bt(collider.looseMax_), world_->getDispatcher());
}

// The rig's reach is in its own space. Taking the largest axis without its sign keeps the sphere
// big enough under uneven or mirrored scale: a reach of 1.2 with a scale of (1, -2, 1) becomes
// 2.4.
float PhysicsWorld::ReachOf(const ColliderRig& rig) const {
    const Vec3 scale = glm::abs(rig.transform().lossyScale());
    return rig.reach * std::max({scale.x, scale.y, scale.z});
}

void PhysicsWorld::FollowRig(ColliderRig& rig) {
    const Transform& transform = rig.transform();
    if (rig.boxPlaced_ && transform.worldChanges() == rig.seenChanges_) return;
    rig.seenChanges_ = transform.worldChanges();
    const Vec3 centre = transform.TransformPoint(rig.centre);
    // Measured from where the box was last placed, not from the last frame, so that many small
    // moves add up until the box has to follow.
    const Vec3 drift = glm::abs(centre - rig.boxCentre_);
    // The box is wider than the reach by the whole slack, so a drift of half of it still leaves
    // the other half to spare on that side.
    if (rig.boxPlaced_ && std::max({drift.x, drift.y, drift.z}) <= kRigSlack * 0.5f) return;
    rig.boxCentre_ = centre;
    rig.boxPlaced_ = true;
    const Vec3 half(ReachOf(rig) + kRigSlack);
    world_->getBroadphase()->setAabb(rig.envelope_->getBroadphaseHandle(), Bt(centre - half), Bt(centre + half), world_->getDispatcher());
}

// Narrows down in steps that grow dearer: the whole rig against the ignored object, its sphere
// against the region, then each member's box, and only then the exact test. The test must not add
// or remove members, because the list is being walked.
template <class Test>
void PhysicsWorld::TestPosed(const std::vector<ColliderRig*>& figures, const QueryRegion& region, const GameObject* ignore, bool hitTriggers,
                             Test&& test) {
    for (const ColliderRig* rig : figures) {
        // This skips a figure that lies wholly under the ignored object. If the ignored object is
        // only a part of the figure, Accepts sorts out the members one by one.
        if (UnderRoot(rig->gameObject(), ignore)) continue;
        if (!region.MeetsSphere(Bt(rig->transform().TransformPoint(rig->centre)), ReachOf(*rig))) continue;
        for (Collider* member : rig->members_) {
            if (!Accepts(member->object_.get(), ignore, hitTriggers)) continue;
            // Must come before the box is measured, or the member would be tested where it stood
            // at some earlier query. Members of figures that no query comes near are not posed at
            // all.
            CatchUp(*member);
            btVector3 low, high;
            member->object_->getCollisionShape()->getAabb(member->object_->getWorldTransform(), low, high);
            if (region.MeetsBox(low, high)) test(*member->object_);
        }
    }
}

void PhysicsWorld::CatchUp(Collider& member) {
    const Transform& transform = member.transform();
    if (transform.worldChanges() == member.syncedChanges_) return;
    member.syncedChanges_ = transform.worldChanges();
    // A new scale wants a new shape, which cannot be made in the middle of a query: the next one has it.
    if (transform.lossyScale() != member.shapeScale_ && std::find(reshaping_.begin(), reshaping_.end(), &member) == reshaping_.end()) {
        // Until the next flush the old shape is tested at the new pose.
        reshaping_.push_back(&member);
    }
    // No box needs refitting here, because members have none in the broadphase.
    member.object_->setWorldTransform(PoseOf(member, true));
}

// Flushes first, so that colliders added since the last frame are in the lists walked below.
void PhysicsWorld::Sync() {
    FlushPending();
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    // Only the envelope's box follows the figure here; the members' poses wait for CatchUp, when a
    // query needs them.
    for (ColliderRig* rig : rigs_) FollowRig(*rig);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies_) {
        // For a kinematic body the transform is the source, so it is not overwritten. A body whose
        // collider has not been built yet has no pose to read.
        if (!body->body_ || body->isKinematic || !body->shapeSource_) continue;
        const btTransform& pose = body->body_->getWorldTransform();
        Transform& transform = body->transform();
        const Quat rotation = Gl(pose.getRotation());
        transform.rotation(rotation);
        // PoseOf run backwards: a Bullet origin of (5, 2, 0) with a centre of (0, 1, 0), a scale
        // of 2 and no rotation puts the object at (5, 0, 0).
        transform.position(Gl(pose.getOrigin()) - rotation * (body->shapeSource_->center * transform.lossyScale()));
        body->shapeSource_->syncedPosition_ = transform.position();
        body->shapeSource_->syncedRotation_ = transform.rotation();
        body->shapeSource_->syncedChanges_ = transform.worldChanges();
    }
}

void PhysicsWorld::Step(float seconds) {
    FlushPending();
    // With zero substeps Bullet takes one step of exactly this length and keeps no remainder of
    // its own. Unlike BeforeUpdate, this method neither reads moved transforms nor fires triggers.
    world_->stepSimulation(seconds, 0, seconds);
    WriteBack();
}

void PhysicsWorld::BeforeUpdate(float deltaTime) {
    Sync();
    // Frame time is saved up and spent in fixed steps. A frame worth 2.5 steps runs two and
    // carries half a step over to the next. Negative time counts as none.
    accumulator_ += std::max(deltaTime, 0.0f);
    int steps = 0;
    while (accumulator_ >= kFixedStep && steps < kMaxStepsPerFrame) {
        world_->stepSimulation(kFixedStep, 0, kFixedStep);
        accumulator_ -= kFixedStep;
        ++steps;
    }
    // After a long stall the backlog is cut to one step at most, so that the frames after it do
    // not each run the full number of steps trying to catch up. Simulated time is lost instead.
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, kFixedStep);
    if (steps > 0) WriteBack();
    // Runs even in a frame without a step, since transforms may have carried colliders into a
    // trigger.
    FireTriggers();
}

// Compares what touches each trigger now with what was inside at the last scan, and reports only
// newcomers. The components on the trigger's own object are told, not those of the collider that
// entered.
void PhysicsWorld::FireTriggers() {
    if (triggers_.empty()) return;
    struct Entered {
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    std::vector<Entered> entered;
    for (auto& entry : triggers_) {
        Collider* trigger = entry.trigger.get();
        if (!trigger || !trigger->object_) continue;
        btCollisionObject& self = *trigger->object_;
        // The false leaves triggers out, so one trigger does not set off another.
        Overlaps overlaps(&self, false);
        world_->contactTest(&self, overlaps);
        // Adds the members of nearby figures to the same list that contactTest filled from
        // Bullet's world.
        TestPosed(overlaps.figures, RegionAround(self), nullptr, false, [&](btCollisionObject& member) { world_->contactPairTest(&self, &member, overlaps); });
        for (Collider* other : overlaps.found) {
            if (std::find(entry.inside.begin(), entry.inside.end(), other) == entry.inside.end()) entered.push_back({trigger, other});
        }
        // Replaced as a whole, so a collider that has left is forgotten and will be reported again
        // when it returns.
        entry.inside.assign(overlaps.found.begin(), overlaps.found.end());
    }
    // Callbacks may switch colliders and destroy objects, so they run after the scan.
    for (const auto& event : entered) {
        // An earlier callback in this loop may have destroyed either of the two, so both are
        // looked at again.
        if (!event.trigger || !event.other) continue;
        const auto& components = event.trigger->gameObject().components();
        // A callback may add or remove components on this object, which would upset a walk over
        // the live list; a copy of references is walked instead.
        std::vector<Ref<Component>> targets;
        for (const auto& component : components) targets.emplace_back(component.get());
        for (auto& target : targets) {
            if (target && event.other && target->isActiveAndEnabled()) {
                Component& live = *target;
                Collider& other = *event.other;
                SafeCall(live, "OnTriggerEnter", [&] { live.OnTriggerEnter(other); });
            }
        }
    }
}

// Uses the callback that has already been through Bullet's world, so for the nearest hit the two
// passes compete: with a wall at fraction 0.5, an arm at 0.3 replaces it and one at 0.7 does not.
// The ends must be those of the first pass, or the fractions could not be compared.
template <class RayCallback>
void PhysicsWorld::TestPosedWithRay(RayCallback& callback, Vec3 from, Vec3 to, const RaycastOptions& options) {
    const btTransform start(btQuaternion::getIdentity(), Bt(from)), end(btQuaternion::getIdentity(), Bt(to));
    TestPosed(callback.figures, QueryRegion::Ray(Bt(from), Bt(to)), options.ignore, options.hitTriggers, [&](btCollisionObject& member) {
        btCollisionWorld::rayTestSingle(start, end, &member, member.getCollisionShape(), member.getWorldTransform(), callback);
    });
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, const RaycastOptions& options) {
    // Cleared at once, so a miss does not leave the caller with an older hit.
    hit = RaycastHit{};
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length fails as well, along with zero and
    // infinite ones.
    if (!(length > 1e-6f) || !std::isfinite(length)) return false;
    FlushPending();
    const float reach = std::clamp(options.maxDistance, 0.0f, kLongestRay);
    // The direction may have any length: (0, 0, 2) with a maximum distance of 10 ends 10 away, not
    // 20.
    const Vec3 to = origin + direction / length * reach;
    NearestRay callback(options.ignore, options.hitTriggers, Bt(origin), Bt(to));
    world_->rayTest(Bt(origin), Bt(to), callback);
    TestPosedWithRay(callback, origin, to, options);
    if (!callback.hasHit() || !ColliderOf(callback.m_collisionObject)) return false;
    // The fraction is a share of the shortened ray, so it is multiplied by reach: 0.25 of a ray of
    // 10 is a distance of 2.5.
    hit = MakeHit(callback.m_collisionObject, Gl(callback.m_hitPointWorld), Gl(callback.m_hitNormalWorld.normalized()),
                  callback.m_closestHitFraction * reach);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, const RaycastOptions& options) {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !std::isfinite(length)) return hits;
    FlushPending();
    const float reach = std::clamp(options.maxDistance, 0.0f, kLongestRay);
    const Vec3 to = origin + direction / length * reach;
    EveryRay callback(options.ignore, options.hitTriggers, Bt(origin), Bt(to));
    world_->rayTest(Bt(origin), Bt(to), callback);
    TestPosedWithRay(callback, origin, to, options);
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
        hits.push_back(MakeHit(callback.m_collisionObjects[i], Gl(callback.m_hitPointWorld[i]), Gl(callback.m_hitNormalWorld[i].normalized()),
                               callback.m_hitFractions[i] * reach));
    }
    // Hits come in the order Bullet's tree gives them, with those on posed members last, so they
    // are sorted to put the nearest first.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, bool hitTriggers) {
    FlushPending();
    // A radius of zero or less is raised to 0.001, which makes the query almost a test of a point.
    btSphereShape sphere(std::max(radius, 0.001f));
    // The probe lives only for this call and is not added to the world; contactTest needs just its
    // shape and pose.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(centre)));
    Overlaps overlaps(&probe, hitTriggers);
    world_->contactTest(&probe, overlaps);
    TestPosed(overlaps.figures, RegionAround(probe), nullptr, hitTriggers, [&](btCollisionObject& member) { world_->contactPairTest(&probe, &member, overlaps); });
    return overlaps.found;
}

// Moves the shape from one point to the other without turning it and reports the first thing in
// its way. Triggers and the posed members of figures do not stop it.
bool PhysicsWorld::SweepTest(const btConvexShape& shape, Vec3 from, Vec3 to, const GameObject* ignore, RaycastHit& hit) {
    hit = RaycastHit{};
    const float length = glm::length(to - from);
    // A move of almost no length has no direction, which NearestSweep needs to tell surfaces ahead
    // from those being left.
    if (!(length > 1e-6f)) return false;
    FlushPending();
    const btTransform start(btQuaternion::getIdentity(), Bt(from));
    const btTransform end(btQuaternion::getIdentity(), Bt(to));
    NearestSweep callback(Bt(from), Bt(to), ignore);
    world_->convexSweepTest(&shape, start, end, callback, 0.0f);
    if (!callback.hasHit() || !ColliderOf(callback.m_hitCollisionObject)) return false;
    // The distance is how far the shape travels before it touches, not how far away the hit point
    // is: half of a move of 4 gives 2.
    hit = MakeHit(callback.m_hitCollisionObject, Gl(callback.m_hitPointWorld), Gl(callback.m_hitNormalWorld.normalized()),
                  callback.m_closestHitFraction * length);
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, const RaycastOptions& options) {
    Scene* scene = ActiveScene();
    // With no active scene there is nothing to hit; the result is cleared just as it is for an
    // ordinary miss.
    if (!scene) {
        hit = RaycastHit{};
        return false;
    }
    return scene->System<PhysicsWorld>().Raycast(origin, direction, hit, options);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    // Everything but the distance keeps the defaults of RaycastOptions.
    RaycastOptions options;
    options.maxDistance = maxDistance;
    return Raycast(origin, direction, hit, options);
}

}  // namespace engine
