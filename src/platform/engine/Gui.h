// Immediate-mode labels for overlays, drawn after the scene's canvases in every GUI pass.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

// A label's look. Labels keep to their own line breaks unless `wordWrap` is set, and overflow their
// rectangle rather than being cut.
struct GUIStyle {
    // What a font size of 0 (or less) draws at.
    static constexpr int kDefaultFontSize = 20;

    int fontSize = kDefaultFontSize;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = Color::White();
    bool bold = false;
    bool wordWrap = false;

    int ShownFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
};

struct GUISkin {
    GUIStyle label;
};

struct GuiLabel {
    Rect rect;  // screen pixels
    std::string text;
    GUIStyle style;
    Color color;  // GUI::color at the time of the call, multiplied into the style's colour
};

class GUI {
public:
    static Color color;
    static GUISkin skin;
    static void Label(Rect rect, const std::string& text);
    static void Label(Rect rect, const std::string& text, const GUIStyle& style);

    // The labels of the last GUI pass, for the renderer and for tests.
    static const std::vector<GuiLabel>& Labels();
    static void BeginPass();
};

}  // namespace engine
