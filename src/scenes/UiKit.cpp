/*
 * Assembles user interface objects from engine components and returns the part a caller is likely
 * to adjust next. Nearly everything rests on two placement helpers, one that anchors a rectangle
 * of given size and one that fills the parent; panels, images and texts add one graphic to such a
 * rectangle, and buttons, toggles and windows are composed from those. No state is kept between
 * calls. Dialogs and the loading window are returned inactive, so showing them is up to the
 * caller.
 */
#include "scenes/UiKit.h"

#include "menus/ButtonSound.h"
#include "menus/LoadingScreen.h"
#include "menus/DialogCover.h"
#include "platform/engine/Audio.h"
#include "platform/engine/ui/Canvas.h"

namespace ui {

// The canvas is created at the top of the scene rather than under a parent, and its rectangle is
// stretched so that children can anchor to the whole screen.
engine::GameObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::GameObject& canvas = scene.CreateObject(name);
    canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    canvas.AddComponent<engine::RectTransform>().Stretch();
    return canvas;
}

// The new object belongs to the parent's scene, so callers need not pass the scene along.
engine::GameObject& MakeGroup(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    engine::GameObject& group = parent.scene().CreateObject(name, parent);
    group.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    return group;
}

engine::GameObject& MakeReferenceLayout(engine::GameObject& canvas, const std::string& name) {
    return MakeGroup(canvas, name, kCenter, {0, 0}, {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight});
}

engine::GameObject& MakeStretchedGroup(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& group = parent.scene().CreateObject(name, parent);
    group.AddComponent<engine::RectTransform>().Stretch();
    return group;
}

// Drawn as a sliced image, unlike MakeStretchedPanel, which leaves the image's type at its
// default. Callers may change the type afterwards, as the loading bar does.
engine::Image& MakePanel(engine::GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color) {
    engine::GameObject& panel = MakeGroup(parent, name, anchor, position, size);
    auto& image = panel.AddComponent<engine::Image>();
    image.color = color;
    image.type = engine::Image::Type::Sliced;
    return image;
}

engine::Image& MakeStretchedPanel(engine::GameObject& parent, const std::string& name, Color color) {
    engine::GameObject& panel = MakeStretchedGroup(parent, name);
    auto& image = panel.AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Image& MakeImage(engine::GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                         Vec2 position, Vec2 size, Color color) {
    engine::GameObject& object = MakeGroup(parent, name, anchor, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::Text& MakeText(engine::GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
                       Vec2 position, Vec2 size, int fontSize, engine::TextAnchor alignment, Color color) {
    engine::GameObject& object = MakeGroup(parent, name, anchor, position, size);
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    return label;
}

namespace {

// Shared body of both public button builders, which differ in clickSound alone. The background
// image, the optional sound, the Button and the caption are added in that order.
engine::Button& BuildButton(engine::GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                            Vec2 position, Vec2 size, Color color, int fontSize, bool clickSound) {
    engine::Image& background = MakePanel(parent, name, anchor, position, size, color);
    engine::GameObject& object = background.gameObject();
    if (clickSound) {
        // Clicks are heard with sound effects off too.
        object.AddComponent<engine::AudioSource>().ignoreListenerVolume = true;
        object.AddComponent<ButtonSound>();
    }
    // Must stay below the sound block: its place after ButtonSound is what lets the click be heard
    // before the button's action runs.
    auto& button = object.AddComponent<engine::Button>();
    // With an empty caption there is no "Text" child at all, so code that looks for one has to
    // allow for its absence.
    if (!caption.empty()) {
        auto& text = MakeText(object, "Text", caption, kCenter, {0, 0}, size, fontSize);
        text.bold = true;
    }
    return button;
}

}  // namespace

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                           Vec2 position, Vec2 size, Color color, int fontSize) {
    return BuildButton(parent, name, caption, anchor, position, size, color, fontSize, false);
}

engine::Button& MakeSoundButton(engine::GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                                Vec2 position, Vec2 size, Color color, int fontSize) {
    return BuildButton(parent, name, caption, anchor, position, size, color, fontSize, true);
}

engine::Toggle& MakeToggle(engine::GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                           Vec2 position, Vec2 size) {
    engine::GameObject& object = MakeGroup(parent, name, anchor, position, size);
    // An invisible image over the full rectangle gives the toggle a surface to press, so the
    // caption's area responds as well as the small box.
    object.AddComponent<engine::Image>().color = Color::Clear();
    auto& toggle = object.AddComponent<engine::Toggle>();
    // The box is a square as high as the toggle. For a size of 400 x 50 it is 50 wide, the mark
    // 30, and the label starts at 66 with 334 left for it. The toggle must be wider than its
    // height plus 16.
    engine::Image& box = MakePanel(object, "Background", kLeft, {0, 0}, {size.y, size.y}, {0.9f, 0.9f, 0.9f, 1});
    box.raycastTarget = false;
    engine::Image& mark = MakePanel(box.gameObject(), "Checkmark", kCenter, {0, 0}, {size.y * 0.6f, size.y * 0.6f}, kButtonColor);
    mark.raycastTarget = false;
    // Has to be set before the state is applied below, or that call would have no mark to show or
    // hide.
    toggle.checkmark = &mark.gameObject();
    // The mark shows the toggle's state from the start, not only after its first change.
    toggle.SetIsOnWithoutNotify(toggle.isOn());
    MakeText(object, "Label", caption, kLeft, {size.y + 16, 0}, {size.x - size.y - 16, size.y}, 30, engine::TextAnchor::MiddleLeft);
    return toggle;
}

// The returned struct holds references to objects in the scene, not copies. Callers add contents
// to `panel` and show or hide `window`, which carries the backdrop and the panel together.
Dialog MakeDialog(engine::GameObject& canvas, const std::string& name, const std::string& title, Vec2 size) {
    constexpr Color kBackdrop{0, 0, 0, DialogCover::AloneDim};
    constexpr float kTitleHeight = 70;
    engine::GameObject& window = MakeStretchedPanel(canvas, name, kBackdrop).gameObject();
    window.AddComponent<DialogCover>();
    engine::GameObject& panel = MakePanel(window, "Panel", kCenter, {0, 0}, size, kDialogColor).gameObject();
    // The title takes 16 to 86 from the panel's top, so contents should start below that. Its
    // width leaves 20 free on either side.
    MakeText(panel, "TxtDialogTitle", title, kTop, {0, 16}, {size.x - 40, kTitleHeight}, 40, engine::TextAnchor::MiddleCenter,
             kAccentText).bold = true;
    window.SetActive(false);
    return {window, panel};
}

engine::GameObject& MakeLoadingWindow(engine::GameObject& canvas) {
    // Fully opaque, so the scene behind is hidden while the window is up.
    engine::Image& window = MakeStretchedPanel(canvas, "LoadingWindow", {0.04f, 0.05f, 0.07f, 1});
    engine::GameObject& object = window.gameObject();
    // Where the player is going, above the words and the bar.
    engine::GameObject& picture = MakeGroup(object, "LoadingPicture", kCenter, {0, -190}, {480, 270});
    auto& view = picture.AddComponent<engine::RawImage>();
    view.raycastTarget = false;
    // Starts hidden because the view has no texture yet.
    picture.SetActive(false);
    MakeText(object, "TxtLoading", "LOADING...", kCenter, {0, -25}, {600, 60}, 40);
    MakePanel(object, "BarBackground", kCenter, {0, 40}, {640, 24}, {0.2f, 0.22f, 0.26f, 1});
    // Lies exactly over BarBackground and is created after it. Switching from sliced to filled
    // makes fillAmount decide how much is drawn; at 0 just the background is seen.
    engine::Image& bar = MakePanel(object, "bar", kCenter, {0, 40}, {640, 24}, kButtonColor);
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.fillAmount = 0;
    // LoadingScreen sits on the window itself and gets the bar and the picture as its two widgets;
    // both are assigned before the window is first shown.
    auto& loading = object.AddComponent<LoadingScreen>();
    loading.bar = &bar;
    loading.picture = &view;
    object.SetActive(false);
    return object;
}

}  // namespace ui
