// Weapon and menu icons drawn from simple shapes, so the store and HUD need no image files.
#pragma once

#include <glm/glm.hpp>

#include "platform/backend/sdl/ui/UiTypes.h"

namespace engine::sdl {

class UiRenderer;

enum class IconKind { Pistol, Rifle, Shotgun, Sniper, Knife, Bow, Crosshair, Coin, Lock, Star };

class UiIcons {
public:
    // Fits the icon into rect, keeping its proportions; weapons point to the right.
    static void Draw(UiRenderer& ui, IconKind icon, const UiRect& rect, const glm::vec4& color);
};

}  // namespace engine::sdl
