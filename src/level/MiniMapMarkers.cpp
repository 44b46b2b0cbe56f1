#include "level/MiniMapMarkers.h"

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/EnemyDirector.h"

float MiniMapMarkers::HalfHeight() const {
    const auto* rect = GetComponent<engine::RectTransform>();
    return rect ? rect->CanvasRect().height * 0.5f : 0.0f;
}

void MiniMapMarkers::LateUpdate() {
    if (!miniCam || miniCam->orthographicSize <= 0) return;
    const engine::Transform& eye = miniCam->transform();
    const engine::Vec3 centre = eye.position();
    const engine::Vec3 right = eye.right();
    const engine::Vec3 up = eye.up();
    // The camera looks straight down: its picture's right and up are directions on the ground.
    const float half = HalfHeight();
    const float toCanvas = half / miniCam->orthographicSize;
    size_t shown = 0;
    for (const fpskit::EnemyAI* enemy : fpskit::EnemyDirector::Of(gameObject().scene()).LiveEnemies()) {
        if (shown >= dots.size()) break;
        const engine::Vec3 offset = enemy->transform().position() - centre;
        const engine::Vec2 onMap{glm::dot(offset, right) * toCanvas, -glm::dot(offset, up) * toCanvas};
        if (std::abs(onMap.x) > half || std::abs(onMap.y) > half) continue;
        if (!dots[shown]) continue;
        dots[shown]->anchoredPosition = onMap;
        dots[shown]->gameObject().SetActive(true);
        ++shown;
    }
    for (size_t i = shown; i < dots.size(); ++i) {
        if (dots[i] && dots[i]->gameObject().activeSelf()) dots[i]->gameObject().SetActive(false);
    }
}
