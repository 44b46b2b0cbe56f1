// The per-instance record as the GPU reads it; shared by the mesh library (attribute layout) and the renderer.
#pragma once

#include <glm/glm.hpp>

namespace engine::sdl {

struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    // x: surface pattern, y: emission; z and w are spare.
    glm::vec4 params;
};

inline constexpr unsigned kInstanceModelLocation = 3;
inline constexpr unsigned kInstanceColorLocation = 7;
inline constexpr unsigned kInstanceParamsLocation = 8;

}  // namespace engine::sdl
