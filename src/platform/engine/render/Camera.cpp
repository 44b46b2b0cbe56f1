/*
 * Builds the view and projection matrices and converts points between world and screen with them.
 * The perspective projection takes its angle from VerticalFieldOfView, which widens it on narrow
 * screens, so the point conversions follow the same widening. What is held in hand gets a
 * projection of its own there, and InHandToWorldPoint carries a point from that picture into the
 * world's.
 */
#include "platform/engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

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
    return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView(aspect)), aspect, nearClipPlane, farClipPlane);
}

namespace {

float HalfTangent(float degrees) { return std::tan(glm::radians(degrees) * 0.5f); }

float DegreesOfHalfTangent(float tangent) { return glm::degrees(2.0f * std::atan(tangent)); }

}  // namespace

// Keeps the width seen at kNarrowestFullWidth by raising the half-tangent as the aspect falls. For
// 60 degrees at aspect 0.5, 0.577 * 0.75 / 0.5 = 0.866, about 82 degrees; at 0.3 it would be about
// 111 and is held to 100. A fieldOfView already above that cap is not reduced.
float Camera::VerticalFieldOfView(float aspect) const {
    // Written as a negation so that a NaN aspect also leaves here.
    if (!(aspect > 0) || aspect >= kNarrowestFullWidth) return fieldOfView;
    const float across = HalfTangent(fieldOfView) * kNarrowestFullWidth;
    return std::min(DegreesOfHalfTangent(across / aspect), std::max(fieldOfView, kWidestVertical));
}

Mat4 Camera::InHandProjection(float aspect, float nearPlane, float farPlane) const {
    if (!(aspect > 0) || aspect >= kInHandPosedAspect) {
        return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView(aspect)), aspect, nearPlane, farPlane);
    }
    const float posedUp = HalfTangent(fieldOfView);
    // At aspect 0.8 the half-height doubles, so the posed lower edge lands at -0.5; `lowered` is
    // then -0.5 and brings it to -1, the bottom of the screen.
    const float up = posedUp * kInHandPosedAspect / aspect;
    const Mat4 projection = glm::perspectiveLH_NO(2.0f * std::atan(up), aspect, nearPlane, farPlane);
    // Moved down the screen so that the posed screen's lower edge is this one's: the weapon rests on it.
    const float lowered = posedUp / up - 1.0f;
    // Applied after the projection, the shift is scaled by w, so the division leaves it the same
    // at every depth.
    return glm::translate(Mat4(1), Vec3(0, lowered, 0)) * projection;
}

Vec3 Camera::InHandToWorldPoint(Vec3 held) const {
    const float aspect = Aspect();
    if (!(aspect > 0) || aspect >= kInHandPosedAspect) return held;
    const Mat4 view = ViewMatrix();
    const Vec4 eye = view * Vec4(held, 1);
    // Clip w equals eye.z here, so a point level with the eye or behind it has no usable place on
    // the screen.
    if (eye.z <= 0) return held;
    const Vec4 clip = InHandProjection(aspect, nearClipPlane, farClipPlane) * eye;
    const Vec2 onScreen = Vec2(clip) / clip.w;
    const float up = HalfTangent(VerticalFieldOfView(aspect));
    // Undoes the world's projection at the kept depth, where half the screen's height spans eye.z
    // * up.
    const Vec4 seen{onScreen.x * eye.z * up * aspect, onScreen.y * eye.z * up, eye.z, 1};
    return Vec3(glm::inverse(view) * seen);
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
    // Pixel rows count downwards while y here points up: row 0 gives 1, the bottom edge -1.
    const Vec2 ndc{screen.x / static_cast<float>(Screen::width()) * 2 - 1, 1 - screen.y / static_cast<float>(Screen::height()) * 2};
    const Mat4 inverse = glm::inverse(ProjectionMatrix(Aspect()) * ViewMatrix());
    // Depth -1 is the near plane and 1 the far one, so the ray starts on the near plane.
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

}  // namespace engine
