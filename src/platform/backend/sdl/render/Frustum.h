// The six planes of a camera's view volume, for dropping objects that cannot be seen before drawing.
#pragma once

#include <glm/glm.hpp>

#include <array>

namespace engine::sdl {

class Frustum {
public:
    // Planes of a GL-style clip volume (-w..w on every axis) from a view-projection matrix.
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the whole sphere lies outside one plane.
    bool Intersects(const glm::vec3& centre, float radius) const;

private:
    // xyz is the inward normal (unit length), w the offset.
    std::array<glm::vec4, 6> planes;
};

}  // namespace engine::sdl
