// Rectangles, alignment and fill directions shared by text layout and the 2D batch, in window pixels.
#pragma once

#include <glm/glm.hpp>

namespace engine::sdl {

// x and y are the top-left corner; y grows downwards like screen coordinates.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The biggest rect of the given proportions (width over height) centred in this one.
    UiRect Fitted(float aspect) const {
        float w = width;
        float h = w / aspect;
        if (h > height) {
            h = height;
            w = h * aspect;
        }
        return {x + (width - w) * 0.5f, y + (height - h) * 0.5f, w, h};
    }
};

// A colour darkened (below 1) or lightened by a factor, keeping its alpha.
inline glm::vec4 Shaded(const glm::vec4& color, float factor) { return {glm::vec3(color) * factor, color.a}; }

// Texture coordinates of a rectangle's top-left and bottom-right corners.
struct UvRect {
    glm::vec2 topLeft{0.0f, 0.0f};
    glm::vec2 bottomRight{1.0f, 1.0f};
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 20.0f;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;
    // Extra space between lines as a fraction of the font's own line height.
    float lineSpacing = 1.0f;
};

// The edge a partly filled bar grows from.
enum class FillOrigin { Left, Right, Bottom, Top };

}  // namespace engine::sdl

namespace engine::sdl {

// Border widths of a nine-slice panel, in texture pixels or window pixels.
struct Insets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

}  // namespace engine::sdl
