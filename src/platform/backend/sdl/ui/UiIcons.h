// Menu and HUD marks drawn from simple shapes (crosshair, coin, lock, star), so they need no image files.
#pragma once

#include <glm/glm.hpp>

#include "platform/backend/sdl/ui/UiTypes.h"

namespace engine::sdl {

class UiRenderer;

enum class IconKind { Crosshair, Coin, Lock, Star };

class UiIcons {
public:
    // Fits the icon into rect, keeping its proportions.
    static void Draw(UiRenderer& ui, IconKind icon, const UiRect& rect, const glm::vec4& color);
};

}  // namespace engine::sdl
