// What a screen or the kit asks the game controller to do.
#pragma once

#include <cstdint>

enum class ActionType : int32_t {
    PAUSE = 0,
    RESUME = 1,
    NEXT = 2,
    RESTART = 3,
    HOME = 4,
    STORE = 5,
    FAIL = 6,
    COMPLETE = 7,
};
