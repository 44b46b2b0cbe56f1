/*
 * Records shapes in box shares and replays them through the renderer. The builder methods append
 * to one list and return the object, so calls chain. Draw then walks that list in insertion order,
 * turning shares into window pixels for the rect it is given. Nothing in pixels is stored, so one
 * picture can be drawn at many sizes.
 */
#include "platform/backend/sdl/ui/VectorArt.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/ui/UiRenderer.h"

namespace engine::sdl {

VectorArt& VectorArt::Ring(glm::vec2 centre, float inner, float outer, glm::vec3 tint) {
    shapes_.push_back({Kind::Ring, centre, {}, {}, inner, outer, tint});
    return *this;
}

VectorArt& VectorArt::Line(glm::vec2 from, glm::vec2 to, float thickness, glm::vec3 tint, float leastPixels) {
    // For a line, size holds the thickness as a share of the height while extra holds a minimum
    // already in pixels.
    shapes_.push_back({Kind::Line, from, to, {}, thickness, leastPixels, tint});
    return *this;
}

VectorArt& VectorArt::RoundedRect(const UiRect& box, float radius, glm::vec3 tint) {
    shapes_.push_back({Kind::RoundedRect, box.Min(), box.Max(), {}, radius, 0.0f, tint});
    return *this;
}

VectorArt& VectorArt::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec3 tint) {
    shapes_.push_back({Kind::Triangle, a, b, c, 0.0f, 0.0f, tint});
    return *this;
}

VectorArt& VectorArt::Star(glm::vec2 centre, float outer, float inner, glm::vec3 tint) {
    constexpr int kPoints = 5;
    // Radii are in heights; across, the box is `aspect` heights wide.
    const glm::vec2 unit{1.0f / aspect_, 1.0f};
    // Ten triangles fan out from the centre, alternating tip and notch; i = 0 starts at angle 0,
    // where -cos gives -1, straight up because y grows downwards.
    for (int i = 0; i < kPoints * 2; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / (kPoints * 2);
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / (kPoints * 2);
        const float r0 = i % 2 == 0 ? outer : inner;
        const float r1 = i % 2 == 0 ? inner : outer;
        Triangle(centre, centre + r0 * unit * glm::vec2(std::sin(a0), -std::cos(a0)),
                 centre + r1 * unit * glm::vec2(std::sin(a1), -std::cos(a1)), tint);
    }
    return *this;
}

void VectorArt::Draw(UiRenderer& ui, const UiRect& rect, const glm::vec4& color) const {
    const UiRect box = rect.Fitted(aspect_);
    const auto at = [&box](glm::vec2 share) { return glm::vec2(box.x + share.x * box.width, box.y + share.y * box.height); };
    for (const Shape& shape : shapes_) {
        const glm::vec4 tinted{glm::vec3(color) * shape.tint, color.a};
        switch (shape.kind) {
            case Kind::Ring: ui.Ring(at(shape.a), shape.size * box.height, shape.extra * box.height, 1.0f, tinted); break;
            // With thickness 0.04 in a box 20 pixels high the share gives 0.8, so a minimum of 1.5
            // wins.
            case Kind::Line: ui.Line(at(shape.a), at(shape.b), std::max(shape.extra, shape.size * box.height), tinted); break;
            case Kind::RoundedRect: {
                const glm::vec2 min = at(shape.a);
                const glm::vec2 max = at(shape.b);
                ui.RoundedRect({min.x, min.y, max.x - min.x, max.y - min.y}, shape.size * box.height, tinted);
                break;
            }
            case Kind::Triangle: ui.Triangle(at(shape.a), at(shape.b), at(shape.c), tinted); break;
        }
    }
}

}  // namespace engine::sdl
