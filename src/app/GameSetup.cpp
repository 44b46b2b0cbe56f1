#include "app/GameSetup.h"

#include "platform/engine/Engine.h"
#include "scenes/GameScenes.h"

void SetUpGame(engine::Engine& engine, const CommandLine& /*options*/) {
    RegisterGameScenes(engine.Scenes());
}
