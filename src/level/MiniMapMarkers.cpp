/*
 * Projects enemies and the player through the map camera's axes into canvas units, then places the
 * dots and the arrow there. LateUpdate measures the picture once and passes that half height to
 * OnMap and to the inside test, so scale and edge agree. Dots belong to no particular enemy; they
 * are handed out afresh each frame in list order.
 */
#include "level/MiniMapMarkers.h"

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/EnemyDirector.h"

float MiniMapMarkers::HalfHeight() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    return rect ? rect->CanvasRect().height * 0.5f : 0.0f;
}

engine::Vec2 MiniMapMarkers::OnMap(engine::Vec3 world, float half) const {
    // The camera looks straight down: its picture's right and up are directions on the ground.
    const engine::Transform& eye = miniCam->transform();
    const engine::Vec3 offset = world - eye.position();
    // orthographicSize is half the view's height in world units. With half at 100 and a size of
    // 20, one unit on the ground becomes 5 canvas units.
    const float toCanvas = half / miniCam->orthographicSize;
    return {glm::dot(offset, eye.right()) * toCanvas, -glm::dot(offset, eye.up()) * toCanvas};
}

void MiniMapMarkers::LateUpdate() {
    // OnMap divides by orthographicSize, so a size of zero must not get past here.
    if (!miniCam || miniCam->orthographicSize <= 0) return;
    const float half = HalfHeight();
    const auto inside = [half](engine::Vec2 onMap) { return std::abs(onMap.x) <= half && std::abs(onMap.y) <= half; };
    size_t shown = 0;
    for (const fpskit::EnemyAI* enemy : fpskit::EnemyDirector::Of(gameObject().scene()).LiveEnemies()) {
        if (shown >= dots.size()) break;
        const engine::Vec2 onMap = OnMap(enemy->transform().position(), half);
        if (!inside(onMap)) continue;
        if (!dots[shown]) continue;
        dots[shown]->anchoredPosition = onMap;
        dots[shown]->gameObject().SetActive(true);
        ++shown;
    }
    // Dots past the last one placed may still be lit from an earlier frame.
    for (size_t i = shown; i < dots.size(); ++i) {
        if (dots[i] && dots[i]->gameObject().activeSelf()) dots[i]->gameObject().SetActive(false);
    }
    // The player's eyes are the main camera; the map's camera stands over them until it is panned.
    if (const engine::Camera* eyes = engine::Camera::main(); arrow && eyes) {
        const engine::Vec2 onMap = OnMap(eyes->transform().position(), half);
        arrow->anchoredPosition = onMap;
        arrow->gameObject().SetActive(inside(onMap));
    }
}
