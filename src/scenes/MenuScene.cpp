// The main menu scene: title, menu buttons, settings window, exit dialog, loading window and music.
#include "menus/ExitScreen.h"
#include "menus/LookSettings.h"
#include "menus/GraphicsQualityProbe.h"
#include "menus/MainScreen.h"
#include "menus/SettingsScreen.h"
#include "platform/engine/Audio.h"
#include "platform/engine/render/Camera.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/SceneParts.h"
#include "scenes/UiKit.h"

namespace {

constexpr ui::Vec2 kMainButtonSize{380, 84};
// The side columns place their buttons 100 apart, which leaves 30 between them at this height of
// 70.
constexpr ui::Vec2 kSideButtonSize{250, 70};
constexpr float kMainButtonTop = 250;
constexpr float kMainButtonStep = 104;

// The word is both the object's name and the action sent to MainScreen::OnClick, while the caption
// is only shown. That lets "SETTING" appear as "SETTINGS": a caption can be reworded freely, but a
// changed word reaches the menu as a different action.
engine::Button& MenuButton(engine::GameObject& parent, MainScreen& menu, const std::string& word, const std::string& caption,
                           ui::Vec2 anchor, ui::Vec2 position, ui::Vec2 size, ui::Color color = ui::kButtonColor) {
    engine::Button& button = ui::MakeSoundButton(parent, word, caption, anchor, position, size, color);
    ui::BindWord(button, menu, &MainScreen::OnClick, word);
    return button;
}

constexpr ui::Vec2 kSettingsSize{760, 640};
constexpr float kLookRowsTop = 240;
// The four stepper rows land at 240, 304, 368 and 432. Their parts are 56 high, so 8 is left
// between rows.
constexpr float kLookRowStep = 64;

// One look setting: its caption, a step down, the value, a step up.
engine::Text& MakeStepperRow(engine::GameObject& panel, LookSettings& look, const std::string& word, const std::string& caption,
                             float y) {
    // The word is built into the names of the row's objects, so it must differ from row to row to
    // keep them apart. "FOV" gives TxtFOVCaption, FOVDown, TxtFOV and FOVUp.
    ui::MakeText(panel, "Txt" + word + "Caption", caption, ui::kTop, {-190, y}, {340, 56}, 28, engine::TextAnchor::MiddleLeft);
    // The suffix carries the direction, so one OnClick can serve all the steppers: "FOV-" comes
    // from this button and "FOV+" from the one on the other side of the value.
    ui::BindWord(ui::MakeSoundButton(panel, word + "Down", "-", ui::kTop, {80, y}, {70, 56}, ui::kSecondaryButtonColor), look,
                 &LookSettings::OnClick, word + "-");
    // Starts empty and is returned so that the caller can store it in the matching LookSettings
    // field.
    engine::Text& value = ui::MakeText(panel, "Txt" + word, "", ui::kTop, {180, y}, {110, 56}, 30, engine::TextAnchor::MiddleCenter,
                                       ui::kAccentText);
    ui::BindWord(ui::MakeSoundButton(panel, word + "Up", "+", ui::kTop, {280, y}, {70, 56}, ui::kSecondaryButtonColor), look,
                 &LookSettings::OnClick, word + "+");
    return value;
}

// Builds the look controls into a panel that already exists and leaves pointers to them in the
// component. The component must be on its window before this runs, because the buttons are bound
// to it as they are made.
void BuildLookRows(const ui::Dialog& dialog, LookSettings& look) {
    engine::Toggle& invert = ui::MakeToggle(dialog.panel, "invertTgl", "INVERT LOOK", ui::kTop, {-190, 170}, {340, 56});
    invert.BindWord("INVERT");
    // The listener copies this Ref and tests it on each change, so it does nothing if the
    // component is gone. It drops the new value and passes on only the word, which means
    // LookSettings has to get the state from the toggle it is given below.
    const engine::Ref<LookSettings> ref(look);
    invert.onValueChanged.push_back([ref](bool) {
        if (ref) ref->OnValueChanged("INVERT");
    });
    look.invertTgl = &invert;
    look.TxtMouseLook = &MakeStepperRow(dialog.panel, look, "MOUSELOOK", "MOUSE LOOK", kLookRowsTop);
    look.TxtPadLook = &MakeStepperRow(dialog.panel, look, "PADLOOK", "PAD LOOK", kLookRowsTop + kLookRowStep);
    look.TxtTouchLook = &MakeStepperRow(dialog.panel, look, "TOUCHLOOK", "TOUCH LOOK", kLookRowsTop + 2 * kLookRowStep);
    look.TxtFieldOfView = &MakeStepperRow(dialog.panel, look, "FOV", "FIELD OF VIEW", kLookRowsTop + 3 * kLookRowStep);
}

// Two components share this window: SettingsScreen takes music, sounds, graphics and closing, and
// LookSettings takes the rows below. The music object is passed in because it belongs to the scene
// and not to the window.
engine::GameObject& BuildSettingsWindow(engine::GameObject& canvas, engine::GameObject& bgMusic) {
    const ui::Dialog dialog = ui::MakeDialog(canvas, "SettingsWindow", "SETTINGS", kSettingsSize);
    auto& settings = dialog.window.AddComponent<SettingsScreen>();
    engine::Toggle& music = ui::MakeToggle(dialog.panel, "musicTgl", "MUSIC", ui::kTop, {-190, 100}, {340, 56});
    engine::Toggle& sounds = ui::MakeToggle(dialog.panel, "soundsTgl", "SOUNDS", ui::kTop, {190, 100}, {340, 56});
    music.BindWord("MUSIC");
    sounds.BindWord("SOUNDS");
    const engine::Ref<SettingsScreen> screen(settings);
    music.onValueChanged.push_back([screen](bool) {
        if (screen) screen->OnValueChanged("MUSIC");
    });
    sounds.onValueChanged.push_back([screen](bool) {
        if (screen) screen->OnValueChanged("SOUNDS");
    });
    // Fills the right half of the row at 170. BuildLookRows puts the INVERT LOOK toggle in the
    // left half of that same row, so the two positions have to be moved together.
    engine::Button& graphics = ui::MakeSoundButton(dialog.panel, "GRAPHICS", "GRAPHICS", ui::kTop, {190, 170}, {340, 56},
                                                   ui::kSecondaryButtonColor);
    ui::BindWord(graphics, settings, &SettingsScreen::OnClick, "GRAPHICS");
    // The button's caption is a child found by the name "Text". Its text component is kept so the
    // screen can reach the label; without such a child the field is left untouched.
    if (engine::Transform* caption = graphics.transform().Find("Text")) {
        settings.graphicsTxt = caption->gameObject().GetComponent<engine::Text>();
    }
    engine::Button& close = ui::MakeSoundButton(dialog.panel, "BtnCloseSettings", "CLOSE", ui::kBottom, {0, -30}, {240, 70});
    ui::BindWord(close, settings, &SettingsScreen::OnClick, "CLOSE");
    settings.musicTgl = &music;
    settings.soundsTgl = &sounds;
    settings.bgMusic = &bgMusic;
    // Added to the same window object, so the look settings share its lifetime and active state.
    BuildLookRows(dialog, dialog.window.AddComponent<LookSettings>());
    return dialog.window;
}

// Both buttons report to ExitScreen through one OnClick, told apart by their words. The window is
// returned so that the menu can keep it.
engine::GameObject& BuildExitDialog(engine::GameObject& canvas) {
    const ui::Dialog dialog = ui::MakeDialog(canvas, "ExtiWindow", "EXIT", {560, 340});
    auto& exit = dialog.window.AddComponent<ExitScreen>();
    ui::MakeText(dialog.panel, "TxtQuestion", "Do you really want to leave the front?", ui::kTop, {0, 110}, {500, 80}, 30);
    engine::Button& yes = ui::MakeSoundButton(dialog.panel, "YES", "YES", ui::kBottomLeft, {40, -30}, {220, 70});
    engine::Button& no = ui::MakeSoundButton(dialog.panel, "NO", "NO", ui::kBottomRight, {-40, -30}, {220, 70},
                                        ui::kSecondaryButtonColor);
    ui::BindWord(yes, exit, &ExitScreen::OnClick, "YES");
    ui::BindWord(no, exit, &ExitScreen::OnClick, "NO");
    return dialog.window;
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    scenes::BuildMenuBackdrop(scene);
    // Made before any window, because both the settings window and the menu component are given
    // this same object.
    engine::GameObject& bgMusic = scenes::MakeMusic(scene);

    engine::GameObject& canvas = ui::MakeCanvas(scene);
    // A veil over the live backdrop, so the buttons and the title stand out from it.
    ui::MakeStretchedPanel(canvas, "Background", {0.06f, 0.05f, 0.06f, 0.45f});
    engine::GameObject& layout = ui::MakeReferenceLayout(canvas, "MenuLayout");
    ui::MakeText(layout, "TxtTitle", "EMBER FRONT", ui::kTop, {0, 70}, {1000, 120}, 96, engine::TextAnchor::MiddleCenter,
                 ui::kAccentText)
        .bold = true;
    ui::MakeText(layout, "TxtSubtitle", "HOLD THE LINE", ui::kTop, {0, 180}, {800, 50}, 32);

    // The component has to exist before the buttons, which are bound to it as they are made. Its
    // window fields are filled at the end of this function, once those windows have been built.
    auto& menu = canvas.AddComponent<MainScreen>();
    const struct {
        const char* word;
        const char* caption;
    } mainButtons[] = {{"PLAY", "PLAY"}, {"STORE", "STORE"}, {"SETTING", "SETTINGS"}, {"EXIT", "EXIT"}};
    // The four buttons land at 250, 354, 458 and 562. A step of 104 with a height of 84 leaves 20
    // between them.
    float y = kMainButtonTop;
    for (const auto& entry : mainButtons) {
        MenuButton(layout, menu, entry.word, entry.caption, ui::kTop, {0, y}, kMainButtonSize);
        y += kMainButtonStep;
    }
    // Side columns: rating and the rewarded videos on the left, more games on the right.
    MenuButton(layout, menu, "RATE", "RATE US", ui::kTopLeft, {60, 280}, kSideButtonSize, ui::kSecondaryButtonColor);
    MenuButton(layout, menu, "ACHIVEMENTS", "ACHIEVEMENTS", ui::kTopLeft, {60, 380}, kSideButtonSize,
               ui::kSecondaryButtonColor);
    // Anchored to the top right, so a negative x moves the button inwards. The -60 mirrors the 60
    // of the left column, and both columns use the same two heights, 280 and 380.
    MenuButton(layout, menu, "GetFreeCoins", "FREE COINS", ui::kTopRight, {-60, 280}, kSideButtonSize,
               ui::kSecondaryButtonColor);
    MenuButton(layout, menu, "MOREGAMES", "MORE GAMES", ui::kTopRight, {-60, 380}, kSideButtonSize,
               ui::kSecondaryButtonColor);

    // The windows hang from the canvas itself and not from the layout that holds the buttons, so
    // hiding or moving the layout would not take them along.
    menu.SettingsWindow = &BuildSettingsWindow(canvas, bgMusic);
    menu.ExtiWindow = &BuildExitDialog(canvas);
    menu.LoadingWindow = &ui::MakeLoadingWindow(canvas);
    menu.bgMusic = &bgMusic;
    scenes::MakeAdController(scene);
    scene.CreateObject("GraphicsQualityProbe").AddComponent<GraphicsQualityProbe>();
}
