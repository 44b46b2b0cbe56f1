// Game time: the time scale is the game's pause switch; scaled and unscaled frame times and clocks.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float timeScale = 1;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    int64_t frameCount = 0;

    void Advance(float unscaledSeconds);
};

class Time {
public:
    static float timeScale();
    static void timeScale(float value);
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static int64_t frameCount();
};

}  // namespace engine
