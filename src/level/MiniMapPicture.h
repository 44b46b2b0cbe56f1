// The small mini-map's picture: the part of the compound's still picture around the player, turned with
// them so the way they face is up. The compound is drawn once from above; while the level plays the map
// costs no drawing, only a turned square of that picture.
#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Graphic.h"

class MiniMapPicture : public engine::Component {
public:
    // The camera that drew the whole compound from above, once.
    engine::Ref<engine::Camera> compoundCam;
    // The map's camera over the player, turning with them: the part of the compound the map shows (its
    // markers are placed by the same camera).
    engine::Ref<engine::Camera> miniCam;
    engine::Ref<engine::RawImage> view;

    // After the player has moved this frame.
    void LateUpdate() override;

    // The points of the picture that `picture` draws (0,0 top left, 1,1 bottom right) at the corners of what
    // `eye`, an orthographic camera looking down, sees: top left, top right, bottom right, bottom left.
    static std::array<engine::Vec2, 4> CornersOn(const engine::Camera& picture, const engine::Camera& eye);
};
