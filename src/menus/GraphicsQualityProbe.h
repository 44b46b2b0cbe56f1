// On the first start with a window, times the menu's frames and picks the graphics quality the device
// can afford; the choice is stored with the other settings and the player may change it later.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class GraphicsQualityProbe : public engine::Component {
public:
    // Frames let pass before timing (the first ones carry loading work), and frames timed.
    static constexpr int kSettleFrames = 30;
    static constexpr int kTimedFrames = 60;

    void Start() override;

private:
    engine::Routine Measure();
};
