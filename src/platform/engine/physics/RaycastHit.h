// What a ray cast hit: the collider, its object and the rigid body's object, where, and their tags.
#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    Ref<Collider> collider;
    // The collider's own object.
    Ref<GameObject> gameObject;
    // The object of the rigid body that moves the collider; the collider's object when there is none.
    Ref<GameObject> rigidbodyObject;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;

    explicit operator bool() const { return static_cast<bool>(collider); }
    // The tag of the rigid body's object, or of the collider's object when it has none.
    std::string tag() const;
    const std::string& colliderTag() const;
};

}  // namespace engine
