// Draws a scene's canvases in the event system's order and the overlays' GUI labels, through the 2D batch.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/sdl/ui/UiTypes.h"
#include "platform/engine/Gui.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::sdl {

class SpritePainter;
class UiRenderer;

class UiPainter {
public:
    // GL texture of a named render texture, or 0 when the scene has none by that name.
    using TextureLookup = std::function<unsigned(const std::string&)>;

    // How a control's graphics change with its state.
    static constexpr float kPressedShade = 0.72f;
    static constexpr float kDisabledShade = 0.55f;
    static constexpr float kDisabledAlpha = 0.6f;

    static TextStyle StyleFor(TextAnchor alignment, float size);
    // How an overlay label's style is laid out: its own size (the default for 0) and line breaks.
    static TextStyle LabelStyle(const GUIStyle& style);
    static UiRect ToRect(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
    // The graphic's colour with its control's pressed or disabled look applied.
    static glm::vec4 LookOf(const Graphic& graphic);

    // The sprite painter keeps its built art between frames, so it outlives the painter of one frame.
    UiPainter(UiRenderer& ui, TextureLookup textures, SpritePainter& sprites)
        : ui_(ui), textures_(std::move(textures)), sprites_(sprites) {}

    // focused: the control keyboard or gamepad navigation is on, outlined; may be null.
    void PaintCanvases(const Scene& scene, const GameObject* focused);
    void PaintLabels(const std::vector<GuiLabel>& labels);

private:
    void PaintFocusFrame(const UiRect& rect, float scale);
    void PaintImage(const Image& image, const UiRect& rect, const glm::vec4& color);
    void PaintText(const std::string& text, const UiRect& rect, const TextStyle& style, bool bold, const glm::vec4& color,
                   bool shadow = false);

    UiRenderer& ui_;
    TextureLookup textures_;
    SpritePainter& sprites_;
};

}  // namespace engine::sdl
