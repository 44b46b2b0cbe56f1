/*
 * Forwards the caller's scene name unchanged to the engine's LoadScene.
 */
#include "level/SkipLevel.h"

#include "platform/engine/Engine.h"

void SkipLevel::skipHelicopterLevel(const std::string& skipLevelName) { engine::Engine::Get().Scenes().LoadScene(skipLevelName); }
