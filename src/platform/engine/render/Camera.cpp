#include "platform/engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"

namespace engine {

Camera* Camera::main() {
    Scene* scene = Engine::Get().Scenes().activeScene();
    if (!scene) return nullptr;
    for (Camera* camera : scene->FindObjectsOfType<Camera>()) {
        if (camera->enabled() && camera->gameObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

// The world is left-handed like the engine's conventions: x right, y up, z forward.
Mat4 Camera::ViewMatrix() const {
    const Vec3 eye = transform().position();
    return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = halfHeight * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

float Camera::Aspect() const {
    if (!targetTexture.empty()) return static_cast<float>(targetWidth) / static_cast<float>(targetHeight);
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec4 clip = ProjectionMatrix(Aspect()) * ViewMatrix() * Vec4(world, 1);
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const Vec3 ndc = Vec3(clip) / w;
    const float distance = glm::dot(world - transform().position(), transform().forward());
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(Screen::height()), distance};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    const float along = screen.z / std::max(1e-6f, glm::dot(ray.direction, transform().forward()));
    return ray.origin + ray.direction * along;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec2 ndc{screen.x / static_cast<float>(Screen::width()) * 2 - 1, 1 - screen.y / static_cast<float>(Screen::height()) * 2};
    const Mat4 inverse = glm::inverse(ProjectionMatrix(Aspect()) * ViewMatrix());
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

}  // namespace engine
