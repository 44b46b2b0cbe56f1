/*
 * Reads a hit's tags from its objects when asked, falling back to an empty string when there is
 * none.
 */
#include "platform/engine/physics/RaycastHit.h"

#include "platform/engine/GameObject.h"

namespace engine {

std::string RaycastHit::tag() const {
    if (rigidbodyObject) return rigidbodyObject->tag();
    return gameObject ? gameObject->tag() : std::string();
}

const std::string& RaycastHit::colliderTag() const {
    static const std::string none;
    return gameObject ? gameObject->tag() : none;
}

}  // namespace engine
