// The touch-input kit: key presses as a phone reports them (its back key reads as Escape) and the screen mode.
#pragma once

#include "platform/engine/Input.h"

namespace touch {

class TouchInput {
public:
    // Whether the key went down in this frame; holding it reports one frame only.
    static bool GetKeyDown(engine::KeyCode key);
    // A refresh rate of 0 keeps the display's own.
    static void SetResolution(int width, int height, bool fullscreen, int refreshRate = 0);
};

}  // namespace touch
