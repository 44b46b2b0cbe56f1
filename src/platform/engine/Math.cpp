/*
 * Converts between rotations and angles in degrees, going through radians because GLM's quaternion
 * functions work in them.
 */
#include "platform/engine/Math.h"

namespace engine {

Quat EulerDegrees(float x, float y, float z) {
    const Quat yaw = glm::angleAxis(glm::radians(y), Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(glm::radians(x), Vec3(1, 0, 0));
    const Quat roll = glm::angleAxis(glm::radians(z), Vec3(0, 0, 1));
    // The rightmost factor turns a vector first: roll, then pitch, then yaw, about fixed axes.
    return yaw * pitch * roll;
}

Vec3 ToEulerDegrees(const Quat& rotation) {
    return glm::degrees(glm::eulerAngles(rotation));
}

}  // namespace engine
