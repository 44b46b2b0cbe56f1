// Each icon is a handful of rects, lines and rings laid out in a unit square.
#include "platform/backend/sdl/ui/UiIcons.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/ui/UiRenderer.h"

namespace engine::sdl {

namespace {

// Maps the unit square of an icon's drawing onto the target rect.
class IconCanvas {
public:
    IconCanvas(UiRenderer& ui, const UiRect& rect, const glm::vec4& color)
        : ui(ui), color(color), side(std::min(rect.width, rect.height)),
          origin(rect.Centre() - glm::vec2(side * 0.5f)) {}

    glm::vec2 At(float x, float y) const { return origin + glm::vec2(x, y) * side; }
    void Box(float x, float y, float w, float h) const { ui.Rect({At(x, y).x, At(x, y).y, w * side, h * side}, color); }
    void Line(float x0, float y0, float x1, float y1, float thickness) const {
        ui.Line(At(x0, y0), At(x1, y1), thickness * side, color);
    }
    void Ring(float x, float y, float inner, float outer, float amount = 1.0f, float startTurn = 0.0f) const {
        ui.Ring(At(x, y), inner * side, outer * side, amount, color, startTurn);
    }
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) const {
        ui.Triangle(At(a.x, a.y), At(b.x, b.y), At(c.x, c.y), color);
    }

private:
    UiRenderer& ui;
    glm::vec4 color;
    float side;
    glm::vec2 origin;
};

void Crosshair(const IconCanvas& c) {
    c.Ring(0.5f, 0.5f, 0.3f, 0.34f);
    c.Line(0.5f, 0.05f, 0.5f, 0.35f, 0.04f);
    c.Line(0.5f, 0.65f, 0.5f, 0.95f, 0.04f);
    c.Line(0.05f, 0.5f, 0.35f, 0.5f, 0.04f);
    c.Line(0.65f, 0.5f, 0.95f, 0.5f, 0.04f);
}

void Coin(const IconCanvas& c) {
    // A rim and a face with a gap between them reads as a coin in one colour.
    c.Ring(0.5f, 0.5f, 0.35f, 0.42f);
    c.Ring(0.5f, 0.5f, 0.0f, 0.29f);
}

void Lock(const IconCanvas& c) {
    // The shackle: the upper half of a ring standing on two bars.
    c.Ring(0.5f, 0.3f, 0.14f, 0.22f, 0.5f, 0.75f);
    c.Box(0.28f, 0.3f, 0.08f, 0.12f);
    c.Box(0.64f, 0.3f, 0.08f, 0.12f);
    c.Box(0.22f, 0.42f, 0.56f, 0.42f);
}

void Star(const IconCanvas& c) {
    constexpr int kPoints = 5;
    constexpr float kOuter = 0.46f;
    constexpr float kInner = 0.19f;
    const glm::vec2 centre{0.5f, 0.52f};
    for (int i = 0; i < kPoints * 2; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / (kPoints * 2);
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / (kPoints * 2);
        const float r0 = i % 2 == 0 ? kOuter : kInner;
        const float r1 = i % 2 == 0 ? kInner : kOuter;
        c.Triangle(centre, centre + r0 * glm::vec2(std::sin(a0), -std::cos(a0)),
                   centre + r1 * glm::vec2(std::sin(a1), -std::cos(a1)));
    }
}

}  // namespace

void UiIcons::Draw(UiRenderer& ui, IconKind icon, const UiRect& rect, const glm::vec4& color) {
    const IconCanvas canvas(ui, rect, color);
    switch (icon) {
        case IconKind::Crosshair: Crosshair(canvas); break;
        case IconKind::Coin: Coin(canvas); break;
        case IconKind::Lock: Lock(canvas); break;
        case IconKind::Star: Star(canvas); break;
    }
}

}  // namespace engine::sdl
