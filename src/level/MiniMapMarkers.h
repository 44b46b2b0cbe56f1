// The mini-map's marks over the camera's picture: the player as an arrow in the middle, pointing the
// way they face, and every live enemy within the map as a red dot.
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

    // Marks follow the player after they have moved this frame.
    void LateUpdate() override;

private:
    // Canvas units from the picture's middle to its top edge.
    float HalfHeight() const;
};
