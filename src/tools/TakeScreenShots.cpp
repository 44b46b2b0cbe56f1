#include "tools/TakeScreenShots.h"

#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/touch/TouchInput.h"

void TakeScreenShots::Update() {
    if (!touch::TouchInput::GetKeyDown(engine::KeyCode::Z)) return;
    touch::TouchInput::SetResolution(kWidth, kHeight, false, 0);
    resolution = std::to_string(engine::Screen::width()) + "X" + std::to_string(engine::Screen::height());
    const std::string fileName =
        "ScreenShot-" + resolution + "-" + std::to_string(engine::PlayerPrefs::GetInt(COUNTER_KEY, 0)) + ".png";
    engine::ScreenCapture::CaptureScreenshot(fileName);
    const int32_t counter = engine::PlayerPrefs::GetInt(COUNTER_KEY, 0);
    // The counter is a whole run's worth of presses; stop at the top instead of wrapping to negative names.
    if (counter < INT32_MAX) engine::PlayerPrefs::SetInt(COUNTER_KEY, counter + 1);
}
