// The frame-time readout at the top-left corner: smoothed milliseconds per frame and frames per second.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class testFps : public engine::Component {
public:
    // Weight of the newest frame in the moving average.
    static constexpr float Smoothing = 0.1f;

    float deltaTime = 0;

    void Update() override;
    void OnGUI() override;

    // "16.7 ms (60 fps)" for a smoothed frame time of 1/60 s.
    static std::string Readout(float smoothedSeconds);
};
