// The states of a running level.
#pragma once

#include <cstdint>

enum class GameStates : int32_t {
    PLAYING = 0,
    PAUSED = 1,
    FAILED = 2,
    // Declared for completeness; no action enters it.
    LOADING = 3,
    COMPLETED = 4,
};
