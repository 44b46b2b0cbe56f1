#include <cstdio>

#include "app/GameSetup.h"

int RunWindowed(const CommandLine& /*options*/) {
    std::fprintf(stderr, "The windowed game is not part of this build yet; running the headless game instead.\n");
    return kNoWindowedGame;
}
