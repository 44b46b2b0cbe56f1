// Everything a UI canvas draws: images, text and raw textures. A graphic can take pointer presses.
#pragma once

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
};

}  // namespace engine
