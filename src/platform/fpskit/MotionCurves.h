// The shapes the kit's animations move along over a normalised time from 0 to 1.
#pragma once

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace fpskit::curves {

// 0 at both ends and 1 in the middle, eased: the shape of a there-and-back movement.
inline float ThereAndBack(float t) { return t <= 0 || t >= 1 ? 0.0f : std::sin(t * glm::pi<float>()); }

// Slow out, slow in.
inline float Ease(float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return c * c * (3 - 2 * c);
}

// Gathering speed like something falling.
inline float Drop(float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return c * c;
}

}  // namespace fpskit::curves
