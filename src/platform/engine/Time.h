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
    // While something holds the clock still (a full-screen ad), the scale reads 0 and a scale the game
    // sets meanwhile waits here until the last hold lets go.
    int holds = 0;
    float heldScale = 1;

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

    // Stops game time until the matching Release, whatever the game sets meanwhile; the last Release
    // gives back the scale the game had (or set while held). Holds nest.
    static void Hold();
    static void Release();
    static bool Held();
};

}  // namespace engine
