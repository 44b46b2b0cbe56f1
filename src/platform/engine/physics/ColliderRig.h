// The root of an animated figure whose colliders follow its limbs every frame: a soldier's hit boxes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Collider;
class PhysicsWorld;

// The colliders on objects below this one (not on this object itself, and not moved by a body) are its
// posed colliders. The physics world keeps one loose box for all of them, `reach` around `centre`, moved
// along only when the figure walks out of it, and puts each posed collider where its limb is only when a
// ray, a sweep or an overlap comes near the figure, or a moving body does. A crowd of animated figures so
// costs the world one look per figure and frame, and nothing for a figure standing on the spot.
class ColliderRig final : public Component {
public:
    // The middle of the figure, in this object's own space.
    Vec3 centre{0};
    // How far from the centre any posed collider may reach, in any pose the figure takes.
    float reach = 1;

    ~ColliderRig() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ColliderRig"; }

private:
    friend class PhysicsWorld;
    friend struct QueryFilter;
    PhysicsWorld* world_ = nullptr;
    std::vector<Collider*> members_;
    // Where the centre stood when the members' shared box was placed.
    Vec3 boxCentre_{0};
    bool boxPlaced_ = false;
    uint64_t seenChanges_ = 0;
    // Whether the query with this number comes near the figure, worked out once per query.
    uint64_t queryStamp_ = 0;
    bool queryMeets_ = false;
};

}  // namespace engine
