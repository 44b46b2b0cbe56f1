// Turns where a sound is, relative to the listener, into a volume and a left/right pan.
#pragma once

#include <glm/glm.hpp>

namespace engine::sdl {

struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

struct PlacedSound {
    float volume = 1.0f;
    // -1 is fully left, 1 fully right.
    float pan = 0.0f;
};

class SoundPlacement {
public:
    // Full volume up to nearDistance, silent from farDistance on. Sources closer than nearDistance are
    // panned less, so a sound at the listener's own position plays in the middle.
    static PlacedSound Place(const ListenerPose& listener, const glm::vec3& source, float nearDistance,
                             float farDistance);
};

}  // namespace engine::sdl
