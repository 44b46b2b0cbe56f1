// The enlarged mini-map: opens with game time frozen, pans with a drag, zooms, and returns to play.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"

class MiniMapZoom : public engine::Component {
public:
    // The mini-map's size during play, restored on the way back.
    static constexpr float NormalSize = 20;
    // Pixels across the enlarged map's picture, which fills most of the screen and must stay sharp there.
    static constexpr int ZoomedPixels = 1024;

    engine::Vec3 touch{0, 0, 0};
    engine::Ref<engine::GameObject> zoomMap;
    engine::Ref<engine::Camera> miniCam;
    float ZoomValue = 100;
    float zoomOutValue = 100;
    float zoomInValue = 50;
    bool zoom = false;

    void Update() override;

    void ZoomCamButton();
    void PlayAgain();
    void zoomIn();
    void zoomOut();

private:
    engine::Vec3 PointerOnMap() const;
};
