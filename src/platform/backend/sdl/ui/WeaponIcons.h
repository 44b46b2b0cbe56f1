// The pictures of the catalogue's weapons in the store and on the HUD: one named drawing per weapon, each
// a few shapes in a unit square, so the HUD needs no image files and each weapon reads as itself.
#pragma once

#include <glm/glm.hpp>

#include "platform/backend/sdl/ui/UiTypes.h"

namespace engine::sdl {

class UiRenderer;

class WeaponIcons {
public:
    static constexpr int kCount = 15;

    // Draws weapon `slot` of the catalogue fitted into rect; false (and nothing drawn) outside it.
    static bool Draw(UiRenderer& ui, int slot, const UiRect& rect, const glm::vec4& color);
};

}  // namespace engine::sdl
