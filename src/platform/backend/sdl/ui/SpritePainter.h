// Draws the game's named sprites: pictures of models (weapons, supplies) from the model picture atlas,
// emblems (ranks, cash, hit marks) built once as flat art, and a few marks drawn from shapes; no image files.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

#include "platform/backend/sdl/ui/UiTypes.h"
#include "platform/backend/sdl/ui/VectorArt.h"

namespace engine::sdl {

class ModelPictureAtlas;
class UiRenderer;

class SpritePainter {
public:
    // pictures may be null: then sprites that are pictures of models show as plain panels.
    explicit SpritePainter(ModelPictureAtlas* pictures) : pictures_(pictures) {}

    // Whether the name is one the painter draws as art; any other name is shown as a plain panel.
    bool Knows(const std::string& sprite) const;
    // Draws the sprite fitted into rect and tinted with color; unknown names draw a plain panel.
    void Paint(UiRenderer& ui, const std::string& sprite, const UiRect& rect, const glm::vec4& color);
    // The panel used for unknown sprite names and for images without a sprite.
    static void PlainPanel(UiRenderer& ui, const UiRect& rect, const glm::vec4& color);

private:
    // The emblem a sprite name stands for, built the first time it is shown; null for other names.
    const VectorArt* Emblem(const std::string& sprite);

    ModelPictureAtlas* pictures_;
    std::unordered_map<std::string, VectorArt> emblems_;
};

}  // namespace engine::sdl
