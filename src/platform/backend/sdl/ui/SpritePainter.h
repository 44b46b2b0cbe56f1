// Draws the game's named sprites (weapon icons, ranks, currencies, marks) from shapes; no image files.
#pragma once

#include <glm/glm.hpp>

#include <string>

#include "platform/backend/sdl/ui/UiTypes.h"

namespace engine::sdl {

class UiRenderer;

class SpritePainter {
public:
    // Whether the name is one the painter draws as art; any other name is shown as a plain panel.
    static bool Knows(const std::string& sprite);
    // Draws the sprite fitted into rect and tinted with color; unknown names draw a plain panel.
    static void Paint(UiRenderer& ui, const std::string& sprite, const UiRect& rect, const glm::vec4& color);
    // The panel used for unknown sprite names and for images without a sprite.
    static void PlainPanel(UiRenderer& ui, const UiRect& rect, const glm::vec4& color);
};

}  // namespace engine::sdl
