/*
 * Derives the canvas scale and area from the current screen size.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Screen.h"

namespace engine {

float Canvas::ScaleFactor() { return ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())); }

float Canvas::ScaleFor(float screenWidth, float screenHeight) {
    // The smaller ratio wins: 1920x1080 gives min(1.5, 1.35) = 1.35, and a canvas about 1422 by
    // 800 units.
    const float scale = std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
    // Keeps CanvasArea from dividing by zero.
    return scale > 0 ? scale : 1.0f;
}

Rect Canvas::CanvasArea() {
    const float scale = ScaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

}  // namespace engine
