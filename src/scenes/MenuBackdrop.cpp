#include "scenes/MenuBackdrop.h"

#include "menus/BackdropFlight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"
#include "scenes/CompoundDressing.h"
#include "scenes/GameSceneParts.h"
#include "scenes/SceneParts.h"

namespace scenes {

namespace {
// Behind the buttons the picture is seen through a veil; a third of the resolution is plenty and keeps the
// menu cheap to draw.
constexpr float kBackdropScale = 0.33f;
}  // namespace

engine::GameObject& BuildMenuBackdrop(engine::Scene& scene) {
    gamescene::BuildCompound(scene);
    dressing::DressCompound(scene);
    dressing::BuildCountry(scene);
    dressing::DressDusk(scene);
    engine::GameObject& camera = MakeMainCamera(scene);
    auto& view = *camera.GetComponent<engine::Camera>();
    view.renderScale = kBackdropScale;
    view.shadows = false;
    camera.AddComponent<BackdropFlight>();
    return camera;
}

}  // namespace scenes
