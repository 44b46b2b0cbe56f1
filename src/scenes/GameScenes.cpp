/*
 * Registers the four scenes by name, each as an optional preparation function and a builder. Each
 * builder is wrapped so that the scene's own build runs first, followed by the screenshot object
 * and the save warning.
 */
#include "scenes/GameScenes.h"

#include <functional>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "scenes/SceneParts.h"
#include "tools/TakeScreenShots.h"

namespace {

// Every scene can save numbered screenshots with Z, and says so when progress cannot be saved.
std::function<void(engine::Scene&)> WithScreenshots(void (*build)(engine::Scene&),
                                                   scenes::SaveWarningPlace warning = scenes::SaveWarningPlace::AboveBanner) {
    // Captures by value, since the returned function is called long after the parameters are gone.
    return [build, warning](engine::Scene& scene) {
        build(scene);
        scene.CreateObject("ScreenShots").AddComponent<TakeScreenShots>();
        scenes::MakeSaveWarning(scene, warning);
    };
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register("Menu", {nullptr, WithScreenshots(BuildMenuScene)});
    scenes.Register("Store", {nullptr, WithScreenshots(BuildStoreScene)});
    scenes.Register("helicopeter", {nullptr, WithScreenshots(BuildHelicopterScene)});
    // The one scene with a preparation step; the others pass null.
    scenes.Register("Game", {PrepareGameSceneAssets, WithScreenshots(BuildGameScene, scenes::SaveWarningPlace::BelowCounters)});
}
