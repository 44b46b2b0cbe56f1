// On the first start with a window, times the menu's frames with its backdrop drawn as the level draws the
// world, and picks the graphics quality the device can afford; the choice is stored with the other
// settings and the player may change it later.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {
class Camera;
}

class GraphicsQualityProbe : public engine::Component {
public:
    // Frames let pass before timing (the first ones carry loading work), and frames timed.
    static constexpr int kSettleFrames = 30;
    static constexpr int kTimedFrames = 60;
    // Frames drawn the level's way before the timing starts.
    static constexpr int kFramesBeforeTiming = 2;

    void Start() override;

private:
    // How a camera draws its backdrop; the defaults are the level's way (every frame, full resolution, the
    // sun's shadows). The menu's own is kept while the probe draws it so.
    struct BackdropLook {
        int framesPerPicture = 1;
        float renderScale = 1.0f;
        bool shadows = true;
    };
    // Gives the camera this look and returns the one it had.
    static BackdropLook SwapLook(engine::Camera& camera, const BackdropLook& look);

    engine::Routine Measure();
};
