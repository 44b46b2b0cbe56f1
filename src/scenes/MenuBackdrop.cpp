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
    camera.AddComponent<BackdropFlight>();
    return camera;
}

}  // namespace scenes
