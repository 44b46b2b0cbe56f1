// The root of a UI tree: scales the 1280x800 reference layout to the screen and orders canvases.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 800;

    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen.
    static float ScaleFactor();
    // The same for a screen of the given size in pixels: the reference layout fits inside it whole.
    static float ScaleFor(float screenWidth, float screenHeight);
    // The whole canvas in canvas units: at least the reference size, more on the longer side.
    static Rect CanvasArea();
};

}  // namespace engine
