// Placement of a UI widget in its parent's rectangle: anchors, pivot, offset and size.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

// Positions are in canvas units with the origin at the top left and y growing downwards; a canvas
// spans the 1280x800 reference screen scaled to fit the real one.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // A fixed-size widget placed relative to one anchor point of its parent.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // A widget that fills its parent, inset by the given margins (left, top, right, bottom).
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // The widget's rectangle in canvas units and in screen pixels.
    Rect CanvasRect() const;
    Rect ScreenRect() const;
};

}  // namespace engine
