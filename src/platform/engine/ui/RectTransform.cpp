/*
 * Turns anchors, pivot, offset and size into a rectangle, asking each parent in turn up to the
 * canvas area. Nothing is cached, so a changed parent shows at the next call.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins 10 left and 30 right give offset -10 and size change -40: in a parent 200 wide, x
    // runs from 10 to 170.
    anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
    sizeDelta = {-(left + right), -(top + bottom)};
}

Rect RectTransform::CanvasRect() const {
    // Without a parent RectTransform the widget is laid out against the whole canvas.
    Rect parentRect = Canvas::CanvasArea();
    if (const Transform* parent = transform().parent()) {
        if (const auto* parentRectTransform = parent->gameObject().GetComponent<RectTransform>()) {
            parentRect = parentRectTransform->CanvasRect();
        }
    }
    const Vec2 origin{parentRect.x, parentRect.y};
    const Vec2 span{parentRect.width, parentRect.height};
    const Vec2 low = origin + span * anchorMin;
    const Vec2 high = origin + span * anchorMax;
    const Vec2 size = (high - low) + sizeDelta;
    // The pivot is a share of the anchor span here and of the widget's own size below.
    const Vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition;
    const Vec2 corner = pivotPoint - size * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    const Rect canvas = CanvasRect();
    const float scale = Canvas::ScaleFactor();
    return {canvas.x * scale, canvas.y * scale, canvas.width * scale, canvas.height * scale};
}

}  // namespace engine
