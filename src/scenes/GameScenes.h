// The game's four scenes, registered by name.
#pragma once

namespace engine {
class SceneManager;
}

void RegisterGameScenes(engine::SceneManager& scenes);
