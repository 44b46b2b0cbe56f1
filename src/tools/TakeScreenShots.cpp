#include "tools/TakeScreenShots.h"

#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/touch/TouchInput.h"

void TakeScreenShots::Update() {
    if (!touch::TouchInput::GetKeyDown(engine::KeyCode::Z)) return;
    // Always a 1280 x 800 picture, drawn off screen: the player's window (full screen or not) stays as it is.
    resolution = std::to_string(kWidth) + "X" + std::to_string(kHeight);
    const std::string fileName =
        "ScreenShot-" + resolution + "-" + std::to_string(engine::PlayerPrefs::GetInt(COUNTER_KEY, 0)) + ".png";
    engine::ScreenCapture::CaptureScreenshot(fileName, kWidth, kHeight);
    const int32_t counter = engine::PlayerPrefs::GetInt(COUNTER_KEY, 0);
    // The counter is a whole run's worth of presses; stop at the top instead of wrapping to negative names.
    if (counter < INT32_MAX) engine::PlayerPrefs::SetInt(COUNTER_KEY, counter + 1);
}
