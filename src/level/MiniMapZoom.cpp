/*
 * Opening the enlarged map freezes game time and switches the map camera on at a wider view;
 * PlayAgain restores time, size and position and switches it off. Between the two, the zoom flag
 * lets Update pan the camera with a finger or the mouse. The zoom buttons only change how much
 * ground the camera takes in.
 */
#include "level/MiniMapZoom.h"

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

bool PrimaryPointerDown() {
    // While a finger is down only the touch counts, so the mouse button is not read as a second
    // press.
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return engine::Input::GetMouseButtonDown(0);
}

bool PrimaryPointerHeld() { return engine::Input::touchCount() > 0 || engine::Input::GetMouseButton(0); }

engine::Vec2 PrimaryPointerPosition() {
    return engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
}

}  // namespace

void MiniMapZoom::Update() {
    if (!zoom || !miniCam) return;
    if (PrimaryPointerDown()) touch = PointerOnMap();
    // The move is the gap between the point grabbed at the press and the point now under the
    // pointer. On the frame of the press both are the same, so the map does not jump.
    if (PrimaryPointerHeld()) miniCam->transform().Translate(touch - PointerOnMap());
}

void MiniMapZoom::ZoomCamButton() {
    zoom = true;
    engine::Log::Line("True");
    if (zoomMap) zoomMap->SetActive(true);
    engine::Time::timeScale(0);
    if (!miniCam) return;
    // The map's camera draws only while the enlarged map is up.
    miniCam->enabled(true);
    miniCam->orthographicSize = ZoomValue;
    miniCam->targetWidth = miniCam->targetHeight = ZoomedPixels;
}

void MiniMapZoom::PlayAgain() {
    zoom = false;
    engine::Log::Line("False");
    engine::Time::timeScale(1);
    if (!miniCam) return;
    miniCam->enabled(false);
    miniCam->orthographicSize = NormalSize;
    // Back over the player's eyes after panning, at the map's own height, so roofs and trees stay under it.
    if (const engine::Camera* mainCamera = engine::Camera::main()) {
        const engine::Vec3 eyes = mainCamera->transform().position();
        miniCam->transform().position({eyes.x, miniCam->transform().position().y, eyes.z});
    }
}

void MiniMapZoom::zoomIn() {
    if (miniCam) miniCam->orthographicSize = zoomInValue;
}

void MiniMapZoom::zoomOut() {
    if (miniCam) miniCam->orthographicSize = zoomOutValue;
}

engine::Vec3 MiniMapZoom::PointerOnMap() const {
    const engine::Vec2 pointer = PrimaryPointerPosition();
    // miniCam is not tested here; Update does that before calling.
    return miniCam->ScreenToWorldPoint(engine::Vec3(pointer.x, pointer.y, 0));
}
