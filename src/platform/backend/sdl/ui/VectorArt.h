// A flat picture as data: a few shapes laid out in a box of fixed proportions, drawn fitted into any rect
// and tinted with the sprite's colour. Badges, notes and marks are built once as one of these.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/backend/sdl/ui/UiTypes.h"

namespace engine::sdl {

class UiRenderer;

class VectorArt {
public:
    // Positions are shares of the box (0..1 across, 0..1 down); lengths are shares of its height.
    // `tint` multiplies the sprite's colour for that shape alone.
    explicit VectorArt(float aspect = 1.0f) : aspect_(aspect) {}

    VectorArt& Ring(glm::vec2 centre, float inner, float outer, glm::vec3 tint = glm::vec3(1.0f));
    // A line at least `leastPixels` thick on screen, so a mark stays visible when drawn small.
    VectorArt& Line(glm::vec2 from, glm::vec2 to, float thickness, glm::vec3 tint = glm::vec3(1.0f), float leastPixels = 0.0f);
    VectorArt& RoundedRect(const UiRect& box, float radius, glm::vec3 tint = glm::vec3(1.0f));
    VectorArt& Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec3 tint = glm::vec3(1.0f));
    // A five-pointed star standing on its centre.
    VectorArt& Star(glm::vec2 centre, float outer, float inner, glm::vec3 tint = glm::vec3(1.0f));

    float Aspect() const { return aspect_; }
    size_t ShapeCount() const { return shapes_.size(); }
    void Draw(UiRenderer& ui, const UiRect& rect, const glm::vec4& color) const;

private:
    enum class Kind { Ring, Line, RoundedRect, Triangle };
    struct Shape {
        Kind kind;
        glm::vec2 a{0.0f};
        glm::vec2 b{0.0f};
        glm::vec2 c{0.0f};
        float size = 0.0f;
        float extra = 0.0f;
        glm::vec3 tint{1.0f};
    };

    float aspect_;
    std::vector<Shape> shapes_;
};

}  // namespace engine::sdl
