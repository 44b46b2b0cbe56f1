/*
 * Multiplies the step in on the right of the rotation, which is what makes the turn follow the
 * object's own axis.
 */
#include "level/Rotater.h"

#include "platform/engine/Transform.h"

void Rotater::Update() {
    const engine::Quat step = glm::angleAxis(glm::radians(DegreesPerFrame), engine::Vec3(0, 1, 0));
    transform().rotation(transform().rotation() * step);
}
