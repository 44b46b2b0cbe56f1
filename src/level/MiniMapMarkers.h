// The mini-map's marks over the camera's picture: the player as an arrow where they stand (the middle,
// unless the enlarged map has been panned away), pointing the way they face, and every live enemy within
// the map as a red dot.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/RectTransform.h"

class MiniMapMarkers : public engine::Component {
public:
    // The map's camera and the dots, children of the picture centred on it (made once, shown as needed).
    engine::Ref<engine::Camera> miniCam;
    std::vector<engine::Ref<engine::RectTransform>> dots;
    engine::Ref<engine::RectTransform> arrow;

    // Marks follow the player after they have moved this frame.
    void LateUpdate() override;

private:
    // Canvas units from the picture's middle to its top edge.
    float HalfHeight() const;
    // Where a point on the ground lies on the picture, in canvas units from its middle (y down).
    engine::Vec2 OnMap(engine::Vec3 world, float half) const;
};
