// Distance fall-off and panning for sounds in the world.
#include "platform/backend/sdl/audio/SoundPlacement.h"

#include <algorithm>

namespace engine::sdl {

PlacedSound SoundPlacement::Place(const ListenerPose& listener, const glm::vec3& source, float nearDistance,
                                  float farDistance) {
    const glm::vec3 offset = source - listener.position;
    const float distance = glm::length(offset);
    const float nearD = std::max(nearDistance, 0.001f);
    const float farD = std::max(farDistance, nearD + 0.001f);
    PlacedSound placed;
    if (distance >= farD) {
        return {0.0f, 0.0f};
    }
    if (distance > nearD) {
        // Inverse-distance loudness, pulled down linearly so it reaches silence exactly at farDistance.
        placed.volume = (nearD / distance) * (farD - distance) / (farD - nearD);
    }
    if (distance > 0.0f) {
        const glm::vec3 right = glm::cross(listener.forward, listener.up);
        const float rightLength = glm::length(right);
        if (rightLength > 0.0f) {
            const float side = glm::dot(offset / distance, right / rightLength);
            placed.pan = std::clamp(side * std::min(distance / nearD, 1.0f), -1.0f, 1.0f);
        }
    }
    return placed;
}

}  // namespace engine::sdl
