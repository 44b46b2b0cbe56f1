// Applies the command line's level switches.
#include "app/CommandLine.h"
#include "scenes/GameSceneParts.h"

void ConfigureLevel(const CommandLine& options) { gamescene::ShowFps(options.showFps); }
