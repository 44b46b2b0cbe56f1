/*
 * Advances the scaled and unscaled clocks and exposes the engine's TimeState through static
 * accessors. Holds are counted: the first parks the scale in heldScale, the last release puts it
 * back.
 */
#include "platform/engine/Time.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"

namespace engine {

void TimeState::Advance(float unscaledSeconds) {
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    unscaledTime += unscaledSeconds;
    time += deltaTime;
    ++frameCount;
}

float Time::timeScale() { return Engine::Get().Clocks().timeScale; }
// Negative values become 0. A scale of 0.5 set during a hold goes to heldScale and takes effect at
// the last Release.
void Time::timeScale(float value) {
    TimeState& clocks = Engine::Get().Clocks();
    (clocks.holds > 0 ? clocks.heldScale : clocks.timeScale) = std::max(0.0f, value);
}
float Time::deltaTime() { return Engine::Get().Clocks().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Get().Clocks().unscaledDeltaTime; }
double Time::time() { return Engine::Get().Clocks().time; }
double Time::unscaledTime() { return Engine::Get().Clocks().unscaledTime; }
int64_t Time::frameCount() { return Engine::Get().Clocks().frameCount; }

void Time::Hold() {
    TimeState& clocks = Engine::Get().Clocks();
    if (clocks.holds++ == 0) clocks.heldScale = std::exchange(clocks.timeScale, 0.0f);
}

void Time::Release() {
    TimeState& clocks = Engine::Get().Clocks();
    // An unmatched Release is ignored, so the count stays at 0 or above.
    if (clocks.holds <= 0) return;
    if (--clocks.holds == 0) clocks.timeScale = clocks.heldScale;
}

bool Time::Held() { return Engine::Get().Clocks().holds > 0; }

}  // namespace engine
