// Everything a UI canvas draws: images, text and raw textures. A graphic can take pointer presses.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial };

    // The name of a sprite the renderer knows (generated art, icons); empty draws a plain panel.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool preserveAspect = false;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 28;
    bool bold = false;
    // A soft dark shadow under the letters, for text that lies straight on the world (the HUD's counters),
    // where bright sky or sunlit walls would swallow light letters.
    bool shadow = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

// Writes an optional text widget; an empty reference is skipped.
inline void SetText(const Ref<Text>& widget, const std::string& value) {
    if (widget) widget->text = value;
}

// Shows a texture the renderer produces, such as a camera's render target.
class RawImage : public Graphic {
public:
    std::string texture;
    // The points of the picture at the rect's corners (top left, top right, bottom right, bottom left), with
    // 0,0 at the picture's top left and 1,1 at its bottom right: all of it by default. A smaller or turned
    // square shows that part of the picture, turned to fit the rect (the mini-map's piece of the compound
    // around the player); beyond the picture's edges its edge pixels repeat.
    std::array<Vec2, 4> uvCorners{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    // Every pixel of the picture covers what lies under it (a camera's picture cleared to a solid colour):
    // with an opaque tint it is drawn without blending, the same picture for less work.
    bool opaque = false;
};

}  // namespace engine
