#include "scenes/MenuBackdrop.h"

#include "menus/BackdropFlight.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/CompoundDressing.h"
#include "scenes/GameSceneParts.h"
#include "scenes/SceneParts.h"

namespace scenes {

engine::GameObject& BuildMenuBackdrop(engine::Scene& scene) {
    gamescene::BuildCompound(scene);
    dressing::DressCompound(scene);
    dressing::BuildCountry(scene);
    dressing::DressDusk(scene);
    engine::GameObject& camera = MakeBackdropCamera(scene);
    // Trees and walls against the sky, a third of the screen's resolution: edges would show in steps.
    camera.GetComponent<engine::Camera>()->smoothEdges = true;
    camera.AddComponent<BackdropFlight>();
    return camera;
}

}  // namespace scenes
