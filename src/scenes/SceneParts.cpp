#include "scenes/SceneParts.h"

#include "ads/AdController.h"
#include "menus/SaveWarning.h"
#include "scenes/UiKit.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"

namespace scenes {
namespace {

// Above the dialogs, so the words are never hidden behind a window.
constexpr int kSaveWarningCanvasOrder = 100;
// Above the banner: one line, clear of the menu's buttons and the store's panels.
constexpr engine::Vec2 kAboveBannerOffset{0, -62};
constexpr engine::Vec2 kAboveBannerSize{1000, 44};
// In the level: two lines between the health bars and the map, clear of the briefing and the buttons.
constexpr engine::Vec2 kBelowCountersOffset{0, 104};
constexpr engine::Vec2 kBelowCountersSize{560, 64};
constexpr int kSaveWarningFontSize = 22;
constexpr engine::Color kSaveWarningColor{0.45f, 0.09f, 0.07f, 0.94f};

}  // namespace

engine::GameObject& MakeSaveWarning(engine::Scene& scene, const SaveWarningPlace place) {
    const bool aboveBanner = place == SaveWarningPlace::AboveBanner;
    const engine::Vec2 size = aboveBanner ? kAboveBannerSize : kBelowCountersSize;
    engine::GameObject& canvas = ui::MakeCanvas(scene, "SaveWarningCanvas", kSaveWarningCanvasOrder);
    engine::Image& box = ui::MakePanel(canvas, "SaveWarning", aboveBanner ? ui::kBottom : ui::kTop,
                                       aboveBanner ? kAboveBannerOffset : kBelowCountersOffset, size, kSaveWarningColor);
    // It only informs: presses go through to whatever lies beneath.
    box.raycastTarget = false;
    engine::Text& text = ui::MakeText(box.gameObject(), "TxtSaveWarning", "", ui::kCenter, {0, 0}, size,
                                      kSaveWarningFontSize, engine::TextAnchor::MiddleCenter, ui::kTextColor);
    box.gameObject().SetActive(false);
    auto& warning = canvas.AddComponent<SaveWarning>();
    warning.WarningBox = engine::Ref<engine::GameObject>(box.gameObject());
    warning.TxtSaveWarning = engine::Ref<engine::Text>(text);
    return canvas;
}

engine::GameObject& MakeMainCamera(engine::Scene& scene) {
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag("MainCamera");
    camera.transform().localPosition({0, 1.6f, -6});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::AudioListener>();
    return camera;
}

engine::GameObject& MakeBackdropCamera(engine::Scene& scene) {
    // Seen through a veil behind the buttons, a third of the resolution is plenty; the views move slowly, so
    // a new picture every few frames moves as smoothly, for a share of the cost.
    constexpr float kBackdropScale = 0.33f;
    constexpr int kFramesPerPicture = 4;
    engine::GameObject& camera = MakeMainCamera(scene);
    auto& view = *camera.GetComponent<engine::Camera>();
    view.renderScale = kBackdropScale;
    view.framesPerPicture = kFramesPerPicture;
    view.shadows = false;
    return camera;
}

engine::GameObject& MakeMusic(engine::Scene& scene) {
    engine::GameObject& music = scene.CreateObject("bgMusic");
    auto& source = music.AddComponent<engine::AudioSource>();
    source.clip = kMenuMusicClip;
    source.loop = true;
    source.playOnAwake = true;
    // The music switch alone governs the music; the sound switch is for effects.
    source.ignoreListenerVolume = true;
    // Silent until the screen has read the music switch.
    music.SetActive(false);
    return music;
}

engine::GameObject& MakeAdController(engine::Scene& scene) {
    engine::GameObject& ads = scene.CreateObject("AdController");
    ads.AddComponent<AdController>();
    return ads;
}

}  // namespace scenes
