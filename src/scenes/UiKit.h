// Small builders for scene content: canvases, panels, labels, buttons, toggles and the loading window.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"

namespace ui {

using engine::Color;
using engine::Vec2;

// Anchor points of a parent rectangle (x from the left, y from the top).
inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

// The game's palette.
inline constexpr Color kPanelColor{0.08f, 0.10f, 0.13f, 0.92f};
// Dialogs are opaque, so nothing of the screen beneath reads through their text.
inline constexpr Color kDialogColor{kPanelColor.r, kPanelColor.g, kPanelColor.b, 1};
inline constexpr Color kButtonColor{0.86f, 0.42f, 0.12f, 1};
inline constexpr Color kSecondaryButtonColor{0.22f, 0.27f, 0.33f, 1};
inline constexpr Color kTextColor{0.96f, 0.95f, 0.92f, 1};
inline constexpr Color kAccentText{1.0f, 0.78f, 0.25f, 1};

engine::GameObject& MakeCanvas(engine::Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0);
// A widget with only a rectangle, to group others.
engine::GameObject& MakeGroup(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
// A screen laid out for the 1280x800 reference shape, kept whole and centred on a canvas of another
// shape (a tall phone, a wide monitor), so it is neither cut off nor bunched against one edge.
engine::GameObject& MakeReferenceLayout(engine::GameObject& canvas, const std::string& name);
// A group that fills its parent.
engine::GameObject& MakeStretchedGroup(engine::GameObject& parent, const std::string& name);
engine::Image& MakePanel(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                         Color color = kPanelColor);
// A panel that fills its parent (a full-screen window or a dimming backdrop).
engine::Image& MakeStretchedPanel(engine::GameObject& parent, const std::string& name, Color color = kPanelColor);
engine::Image& MakeImage(engine::GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                         Vec2 position, Vec2 size, Color color = Color::White());
engine::Text& MakeText(engine::GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                       Vec2 position, Vec2 size, int fontSize = 28,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, Color color = kTextColor);
// A button with a centred caption in a child object named "Text".
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                           Vec2 position, Vec2 size, Color color = kButtonColor, int fontSize = 30);
// A toggle with a caption and a check mark child ("Checkmark").
engine::Toggle& MakeToggle(engine::GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                           Vec2 position, Vec2 size);

// A modal dialog: a dimming backdrop named `name` that fills the canvas (inactive until shown) and a
// centred panel with a title; contents go into the panel.
struct Dialog {
    engine::GameObject& window;
    engine::GameObject& panel;
};
Dialog MakeDialog(engine::GameObject& canvas, const std::string& name, const std::string& title, Vec2 size);

// A button with the click sound of the menus and the store. The sound sits before the button on the
// object, so it is heard even when the button's action hides its own window.
engine::Button& MakeSoundButton(engine::GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                                Vec2 position, Vec2 size, Color color = kButtonColor, int fontSize = 30);

// The loading window of a scene (inactive until a caller shows it), with its bar; returns the window.
engine::GameObject& MakeLoadingWindow(engine::GameObject& canvas);

// Binds a click to an operation that takes an action word; the word is also the button's meaning.
template <class T>
void BindWord(engine::Button& button, T& target, void (T::*operation)(const std::string&), const std::string& word) {
    engine::Ref<T> ref(target);
    button.onClick.AddListener([ref, operation, word] {
        if (T* live = ref.get()) (live->*operation)(word);
    }, word);
}

// Binds a click to an operation without arguments, known by the operation's name.
template <class T>
void BindCall(engine::Button& button, T& target, void (T::*operation)(), const std::string& operationName) {
    engine::Ref<T> ref(target);
    button.onClick.AddListener([ref, operation] {
        if (T* live = ref.get()) (live->*operation)();
    }, operationName);
}

// Binds a click to an operation with an integer argument; the argument's text is its word.
template <class T>
void BindNumber(engine::Button& button, T& target, void (T::*operation)(int), int argument) {
    engine::Ref<T> ref(target);
    button.onClick.AddListener([ref, operation, argument] {
        if (T* live = ref.get()) (live->*operation)(argument);
    }, std::to_string(argument));
}

}  // namespace ui
