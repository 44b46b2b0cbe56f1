/*
 * Forwards key queries and screen-mode changes straight to the engine's own static calls and keeps
 * no state.
 */
#include "platform/touch/TouchInput.h"

#include "platform/engine/Screen.h"

namespace touch {

bool TouchInput::GetKeyDown(engine::KeyCode key) { return engine::Input::GetKeyDown(key); }

void TouchInput::SetResolution(int width, int height, bool fullscreen, int /*refreshRate*/) {
    engine::Screen::SetResolution(width, height, fullscreen);
}

}  // namespace touch
