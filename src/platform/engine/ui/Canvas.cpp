#include "platform/engine/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/Screen.h"

namespace engine {

float Canvas::ScaleFactor() {
    const float scale = std::min(static_cast<float>(Screen::width()) / kReferenceWidth,
                                 static_cast<float>(Screen::height()) / kReferenceHeight);
    return scale > 0 ? scale : 1.0f;
}

Rect Canvas::CanvasArea() {
    const float scale = ScaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

}  // namespace engine
