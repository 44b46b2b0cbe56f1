// The engine's vector and rotation types, taken from GLM.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    bool Contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Whether the two share more than an edge; `slack` lets rectangles that only touch within it pass.
    bool Overlaps(const Rect& other, float slack = 0) const {
        return x + slack < other.x + other.width && other.x + slack < x + width && y + slack < other.y + other.height &&
               other.y + slack < y + height;
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// Rotation from Euler angles in degrees (pitch about x, yaw about y, roll about z), applied yaw first.
Quat EulerDegrees(float x, float y, float z);
Vec3 ToEulerDegrees(const Quat& rotation);

}  // namespace engine
