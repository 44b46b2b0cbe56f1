// The game's four scenes, registered by name, and the builders of each.
#pragma once

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

void RegisterGameScenes(engine::SceneManager& scenes);

void BuildMenuScene(engine::Scene& scene);
void BuildStoreScene(engine::Scene& scene);
void BuildHelicopterScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);
// Work that can run off the main thread before a scene is built (generated assets).
void PrepareGameSceneAssets();
