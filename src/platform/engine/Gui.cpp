/*
 * Collects the labels drawn during a GUI pass; they stay readable until the next BeginPass.
 */
#include "platform/engine/Gui.h"

namespace engine {
namespace {
std::vector<GuiLabel>& TheLabels() {
    static std::vector<GuiLabel> labels;
    return labels;
}
}  // namespace

Color GUI::color = Color::White();
GUISkin GUI::skin;

void GUI::Label(Rect rect, const std::string& text) { Label(rect, text, skin.label); }

void GUI::Label(Rect rect, const std::string& text, const GUIStyle& style) {
    // Style and colour are copied, so later changes leave labels already queued as they are.
    TheLabels().push_back({rect, text, style, color});
}

const std::vector<GuiLabel>& GUI::Labels() { return TheLabels(); }

void GUI::BeginPass() {
    TheLabels().clear();
    color = Color::White();
}

}  // namespace engine
