/*
 * Prepares an engine by registering scenes and item pictures and applying the ad and level
 * options, and checks scene names against the same registration.
 */
#include "app/GameSetup.h"

#include "models/ItemPictures.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GameScenes.h"

void ConfigureAds(const CommandLine& options);
void ConfigureLevel(const CommandLine& options);

void SetUpGame(engine::Engine& engine, const CommandLine& options) {
    RegisterGameScenes(engine.Scenes());
    models::RegisterItemPictures();
    ConfigureAds(options);
    ConfigureLevel(options);
}

std::string UnknownSceneError(const std::string& name) {
    // A throwaway manager is filled like the engine's, so a name can be checked without an engine.
    engine::SceneManager scenes;
    RegisterGameScenes(scenes);
    if (scenes.IsRegistered(name)) return {};
    std::string known;
    for (const std::string& scene : scenes.RegisteredNames()) known += (known.empty() ? "" : ", ") + scene;
    return "there is no scene named '" + name + "'; the scenes are " + known;
}
