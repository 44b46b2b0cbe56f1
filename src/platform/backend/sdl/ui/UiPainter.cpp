#include "platform/backend/sdl/ui/UiPainter.h"

#include <algorithm>

#include "platform/backend/sdl/ui/SpritePainter.h"
#include "platform/backend/sdl/ui/UiRenderer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace engine::sdl {
namespace {

// The focus is a frame around the control, never a fill: the control's own face and label stay as
// they are, so the text keeps its contrast. A light band with a dark edge reads on dark and light faces.
constexpr float kFocusBand = 4.0f;
constexpr float kFocusEdge = 2.0f;
constexpr float kFocusGap = 3.0f;
constexpr glm::vec4 kFocusColor{1.0f, 0.97f, 0.86f, 1.0f};
constexpr glm::vec4 kFocusEdgeColor{0.05f, 0.05f, 0.07f, 0.9f};
// The face of the focused control is lifted by this much towards white.
constexpr float kFocusLift = 0.12f;
// A text's shadow, in two layers under the letters, each offset down and to the right by a share of the text's
// size and grown by a share on every side: a faint wide halo that softens the edge, and a closer, darker
// drop. Enough to lift light letters off a bright sky without a box around them.
struct ShadowLayer {
    float drop;
    float spread;
    float alpha;
};
constexpr ShadowLayer kShadowLayers[] = {{0.02f, 0.08f, 0.3f}, {0.05f, 0.02f, 0.45f}};
// Sliced panels keep a border of this many canvas units whatever their size.
constexpr float kSliceBorder = 14.0f;

glm::vec4 ToVec(const Color& color) { return {color.r, color.g, color.b, color.a}; }

const Selectable* ControlOf(const GameObject& object) {
    for (const Transform* step = &object.transform(); step; step = step->parent()) {
        if (const auto* control = step->gameObject().GetComponent<Selectable>()) return control;
    }
    return nullptr;
}

FillOrigin OriginOf(Image::FillMethod method) {
    return method == Image::FillMethod::Vertical ? FillOrigin::Bottom : FillOrigin::Left;
}

}  // namespace

TextStyle UiPainter::StyleFor(TextAnchor alignment, float size) {
    TextStyle style;
    style.size = size;
    switch (alignment) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft:
            style.horizontal = HorizontalAlign::Left; break;
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
            style.horizontal = HorizontalAlign::Center; break;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
            style.horizontal = HorizontalAlign::Right; break;
    }
    switch (alignment) {
        case TextAnchor::UpperLeft: case TextAnchor::UpperCenter: case TextAnchor::UpperRight:
            style.vertical = VerticalAlign::Top; break;
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
            style.vertical = VerticalAlign::Middle; break;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
            style.vertical = VerticalAlign::Bottom; break;
    }
    return style;
}

glm::vec4 UiPainter::LookOf(const Graphic& graphic) {
    glm::vec4 color = ToVec(graphic.color);
    const Selectable* control = ControlOf(graphic.gameObject());
    if (!control) return color;
    if (!control->interactable) {
        return {glm::vec3(color) * kDisabledShade, color.a * kDisabledAlpha};
    }
    // Only the control's own face darkens while held; its label stays readable.
    if (control->pressed && &control->gameObject() == &graphic.gameObject()) {
        return {glm::vec3(color) * kPressedShade, color.a};
    }
    return color;
}

void UiPainter::PaintCanvases(const Scene& scene, const GameObject* focused) {
    const float scale = Canvas::ScaleFactor();
    for (const Graphic* graphic : EventSystem::DrawOrder(scene)) {
        const RectTransform* transform = graphic->rectTransform();
        if (!transform) continue;
        const UiRect rect = ToRect(transform->ScreenRect());
        if (rect.width <= 0 || rect.height <= 0) continue;
        glm::vec4 color = LookOf(*graphic);
        if (focused && &graphic->gameObject() == focused) color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), kFocusLift), color.a);
        if (color.a <= 0) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            PaintImage(*image, rect, color);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            if (!text->text.empty()) {
                PaintText(text->text, rect, StyleFor(text->alignment, static_cast<float>(text->fontSize) * scale),
                          text->bold, color, text->shadow);
            }
        } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
            const unsigned texture = raw->texture.empty() ? 0 : textures_(raw->texture);
            if (texture != 0) {
                // The renderer's pictures keep their bottom row first.
                std::array<glm::vec2, 4> corners;
                for (size_t i = 0; i < corners.size(); ++i) corners[i] = {raw->uvCorners[i].x, 1.0f - raw->uvCorners[i].y};
                ui_.Image(rect, texture, color, corners, raw->opaque);
            } else {
                ui_.Rect(rect, color);
            }
        }
        if (focused && &graphic->gameObject() == focused) PaintFocusFrame(rect, scale);
    }
}

void UiPainter::PaintFocusFrame(const UiRect& rect, float scale) {
    const auto frame = [this](const UiRect& outer, float width, const glm::vec4& color) {
        ui_.Rect({outer.x, outer.y, outer.width, width}, color);
        ui_.Rect({outer.x, outer.y + outer.height - width, outer.width, width}, color);
        ui_.Rect({outer.x, outer.y + width, width, outer.height - 2 * width}, color);
        ui_.Rect({outer.x + outer.width - width, outer.y + width, width, outer.height - 2 * width}, color);
    };
    const float gap = kFocusGap * scale;
    const float band = std::max(2.0f, kFocusBand * scale);
    const float edge = std::max(1.0f, kFocusEdge * scale);
    const float reach = gap + band + edge;
    const UiRect outer{rect.x - reach, rect.y - reach, rect.width + 2 * reach, rect.height + 2 * reach};
    frame(outer, edge, kFocusEdgeColor);
    frame({outer.x + edge, outer.y + edge, outer.width - 2 * edge, outer.height - 2 * edge}, band, kFocusColor);
}

TextStyle UiPainter::LabelStyle(const GUIStyle& style) {
    TextStyle text = StyleFor(style.alignment, static_cast<float>(style.ShownFontSize()));
    text.wrap = style.wordWrap;
    return text;
}

void UiPainter::PaintImage(const Image& image, const UiRect& rect, const glm::vec4& color) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.type == Image::Type::Filled) {
        if (amount <= 0) return;
        if (image.fillMethod == Image::FillMethod::Radial) {
            const float radius = std::min(rect.width, rect.height) * 0.5f;
            ui_.Ring(rect.Centre(), 0.0f, radius, amount, color);
            return;
        }
        if (image.sprite.empty() || !sprites_.Knows(image.sprite)) {
            ui_.FilledRect(rect, color, amount, OriginOf(image.fillMethod));
            return;
        }
        // Art that fills: draw the whole sprite dimmed, then the filled share over it.
        sprites_.Paint(ui_, image.sprite, rect, {glm::vec3(color) * 0.35f, color.a});
        UiRect part = rect;
        if (image.fillMethod == Image::FillMethod::Vertical) {
            part.height *= amount;
            part.y = rect.y + rect.height - part.height;
        } else {
            part.width *= amount;
        }
        ui_.FilledRect(part, {glm::vec3(color), color.a * 0.25f}, 1.0f, FillOrigin::Left);
        return;
    }
    if (image.type == Image::Type::Sliced) {
        const float border = std::min({kSliceBorder * Canvas::ScaleFactor(), rect.width * 0.5f, rect.height * 0.5f});
        ui_.NineSlice(rect, ui_.PanelTexture(), glm::vec2(UiRenderer::kPanelTextureSize), UiRenderer::kPanelTextureBorder,
                      {border, border, border, border}, color, ui_.PanelUv());
        if (!image.sprite.empty() && sprites_.Knows(image.sprite)) sprites_.Paint(ui_, image.sprite, rect, color);
        return;
    }
    if (image.sprite.empty()) {
        ui_.Rect(rect, color);
        return;
    }
    sprites_.Paint(ui_, image.sprite, rect, color);
}

void UiPainter::PaintText(const std::string& text, const UiRect& rect, const TextStyle& style, bool bold,
                          const glm::vec4& color, bool shadow) {
    if (shadow) {
        for (const ShadowLayer& layer : kShadowLayers) {
            const float drop = std::max(1.0f, style.size * layer.drop);
            ui_.TextShadow(rect, text, style, {0.0f, 0.0f, 0.0f, layer.alpha * color.a}, {drop, drop},
                           std::max(1.0f, style.size * layer.spread));
        }
    }
    if (bold) {
        // The one font has no bold face: a second pass a pixel to the right thickens the strokes.
        ui_.Text({rect.x + std::max(1.0f, style.size / 28.0f), rect.y, rect.width, rect.height}, text, style, color);
    }
    ui_.Text(rect, text, style, color);
}

void UiPainter::PaintLabels(const std::vector<GuiLabel>& labels) {
    for (const GuiLabel& label : labels) {
        if (label.text.empty()) continue;
        const Color& tint = label.color;
        const Color& own = label.style.textColor;
        const glm::vec4 color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
        if (color.a <= 0) continue;
        PaintText(label.text, ToRect(label.rect), LabelStyle(label.style), label.style.bold, color);
    }
}

}  // namespace engine::sdl
