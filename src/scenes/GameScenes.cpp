#include "scenes/GameScenes.h"

#include <functional>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "tools/TakeScreenShots.h"

namespace {

// Every scene can save numbered screenshots with Z.
std::function<void(engine::Scene&)> WithScreenshots(void (*build)(engine::Scene&)) {
    return [build](engine::Scene& scene) {
        build(scene);
        scene.CreateObject("ScreenShots").AddComponent<TakeScreenShots>();
    };
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register("Menu", {nullptr, WithScreenshots(BuildMenuScene)});
    scenes.Register("Store", {nullptr, WithScreenshots(BuildStoreScene)});
    scenes.Register("helicopeter", {nullptr, WithScreenshots(BuildHelicopterScene)});
    scenes.Register("Game", {PrepareGameSceneAssets, WithScreenshots(BuildGameScene)});
}
