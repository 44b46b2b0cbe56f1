// The root of an animated figure whose colliders follow its limbs every frame: a soldier's hit boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// The colliders on objects below this one (not on this object itself, and not moved by a body) are its
// posed colliders. The physics world keeps one loose box for all of them, `reach` around `centre`, moved
// along only when the figure walks out of it, and puts each posed collider where its limb is only when a
// ray or an overlap (a shot, a blast, a trigger) comes near the figure. A crowd of animated figures so
// costs the world one look per figure and frame, and nothing for a figure standing on the spot. Walkers
// and moving bodies meet the figure's own collider (its capsule), not the parts it holds out.
class ColliderRig final : public Component {
public:
    // The middle of the figure, in this object's own space.
    Vec3 centre{0};
    // How far from the centre any posed collider may reach, in any pose the figure takes.
    float reach = 1;

    ColliderRig();
    ~ColliderRig() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ColliderRig"; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::vector<Collider*> members_;
    // The figure's one object in Bullet's broadphase: a box that holds every posed collider.
    std::unique_ptr<btCollisionShape> envelopeShape_;
    std::unique_ptr<btCollisionObject> envelope_;
    // Where the centre stood when the envelope was placed.
    Vec3 boxCentre_{0};
    bool boxPlaced_ = false;
    uint64_t seenChanges_ = 0;
};

}  // namespace engine
