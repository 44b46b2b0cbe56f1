#include <cstdio>

#include "app/GameSetup.h"

int RunAutoplay(const CommandLine& /*options*/) {
    std::fprintf(stderr, "emberfront: --autoplay needs the level, which this build does not have yet\n");
    return 2;
}
