/*
 * Update eases deltaTime towards each unscaled frame time, and OnGUI prints it through Readout.
 */
#include "level/testFps.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Gui.h"
#include "platform/engine/Time.h"

// From 0, steady frames of 20 ms give 2 ms, then 3.8 ms, so the readout climbs at first.
void testFps::Update() { deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * Smoothing; }

void testFps::OnGUI() {
    engine::GUIStyle style;
    style.alignment = engine::TextAnchor::UpperLeft;
    style.fontSize = 0;
    // Asked for as (0, 0, 5, 5); colour components stop at 1, so it is opaque pure blue.
    style.textColor = {0, 0, 1, 1};
    engine::GUI::Label({0, 0, 20, 0}, Readout(deltaTime), style);
}

std::string testFps::Readout(float smoothedSeconds) {
    const double rate = 1.0 / static_cast<double>(smoothedSeconds);
    char text[64];
    // A smoothed time of 0 makes the rate infinite; the other branch then prints the sign itself.
    if (std::isfinite(rate)) std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", smoothedSeconds * 1000.0, rate);
    else std::snprintf(text, sizeof text, "%.1f ms (\u221e fps)", smoothedSeconds * 1000.0);
    return text;
}
