/*
 * Stores the requested screen size and fullscreen flag, ignoring a size that is not positive.
 */
#include "platform/backend/headless/HeadlessBackend.h"

namespace engine {

void HeadlessBackend::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    fullscreen_ = fullscreen;
}

}  // namespace engine
