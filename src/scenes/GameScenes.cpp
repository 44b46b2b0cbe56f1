#include "scenes/GameScenes.h"

#include "platform/engine/SceneManager.h"

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register("Menu", {nullptr, BuildMenuScene});
    scenes.Register("Store", {nullptr, BuildStoreScene});
    scenes.Register("helicopeter", {nullptr, BuildHelicopterScene});
    scenes.Register("Game", {PrepareGameSceneAssets, BuildGameScene});
}
