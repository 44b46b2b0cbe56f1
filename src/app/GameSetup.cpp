#include "app/GameSetup.h"

#include "platform/engine/Engine.h"
#include "scenes/GameScenes.h"

void ConfigureAds(const CommandLine& options);
void ConfigureLevel(const CommandLine& options);

void SetUpGame(engine::Engine& engine, const CommandLine& options) {
    RegisterGameScenes(engine.Scenes());
    ConfigureAds(options);
    ConfigureLevel(options);
}
