/*
 * Projects the four corners of the map camera's view into the compound picture and gives them to
 * the image as texture corners. Moving, turning or resizing the map camera therefore only changes
 * which part of the finished picture is shown.
 */
#include "level/MiniMapPicture.h"

#include "platform/engine/Transform.h"

std::array<engine::Vec2, 4> MiniMapPicture::CornersOn(const engine::Camera& picture, const engine::Camera& eye) {
    const engine::Transform& at = eye.transform();
    const float halfHeight = eye.orthographicSize;
    const engine::Vec3 across = at.right() * (halfHeight * eye.Aspect());
    const engine::Vec3 up = at.up() * halfHeight;
    const engine::Vec3 centre = at.position();
    const engine::Vec3 corners[] = {centre - across + up, centre + across + up, centre + across - up, centre - across - up};
    const engine::Mat4 toPicture = picture.ProjectionMatrix(picture.Aspect()) * picture.ViewMatrix();
    std::array<engine::Vec2, 4> points;
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vec4 clip = toPicture * engine::Vec4(corners[i], 1);
        // Clip space runs from -1 to 1 with y up, the picture from 0 to 1 with y down: clip (-1,
        // 1) becomes (0, 0).
        points[i] = {clip.x / clip.w * 0.5f + 0.5f, 0.5f - clip.y / clip.w * 0.5f};
    }
    return points;
}

void MiniMapPicture::LateUpdate() {
    if (!compoundCam || !miniCam || !view) return;
    view->uvCorners = CornersOn(*compoundCam, *miniCam);
}
