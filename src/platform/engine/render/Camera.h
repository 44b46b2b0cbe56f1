// A view of the scene: perspective or orthographic, on the screen or into a named render texture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;
};

class Camera : public Component {
public:
    // Vertical, degrees. A screen narrower than kNarrowestFullWidth (a phone held upright) sees as far across
    // as that shape does, so it is not left with a slit of the world.
    float fieldOfView = 60;
    static constexpr float kNarrowestFullWidth = 0.75f;
    static constexpr float kWidestVertical = 100.0f;
    // What the eyes hold (the weapon in hand) is posed for a screen this wide: on a narrower one it keeps that
    // screen's width of view and its lower edge, so the weapon stays whole in its corner.
    static constexpr float kInHandPosedAspect = 1.6f;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    float nearClipPlane = 0.1f;
    float farClipPlane = 500;
    float depth = 0;  // cameras draw in rising depth
    // When set, the camera draws into this texture (shown by a RawImage of the same name), not the screen.
    std::string targetTexture;
    int targetWidth = 256;
    int targetHeight = 256;
    Color backgroundColor{0.1f, 0.12f, 0.15f, 1};
    bool clearToSky = true;
    // The share of the screen's resolution the world is drawn at before it is stretched to fill it: a
    // backdrop behind menus needs no more than half.
    float renderScale = 1;
    // A slow view (a menu's backdrop drifting by) may show its last picture for this many frames before it
    // draws a new one: the world then costs a share of a frame, and at its pace the eye sees no difference.
    // Holds for render textures and for a screen view drawn below full resolution; 1 draws every frame.
    int framesPerPicture = 1;
    // A render texture of what stands still (the compound seen from above for the mini-map): its picture is
    // drawn once, without characters and without see-through or glowing effects, and shown from then on. A
    // new target size draws it again.
    bool stillPicture = false;
    // Whether a picture drawn at frame `drawnFrame` is to be drawn anew by frame `frame`: new pictures come on
    // the frames whose count is a multiple of framesPerPicture. So views whose paces divide one another draw
    // on the same frames (a store's backdrop with its showroom), and the frames between draw no world at all.
    bool NewPictureDue(uint64_t drawnFrame, uint64_t frame) const {
        if (stillPicture) return false;
        const auto pace = static_cast<uint64_t>(framesPerPicture > 1 ? framesPerPicture : 1);
        return frame / pace != drawnFrame / pace;
    }
    // Whether such a kept picture is drawn multisampled, so slanted edges do not show in steps once it is
    // stretched (a backdrop of trees and walls; a plain sky needs none).
    bool smoothEdges = false;
    // Whether the sun's shadows are drawn in this view (quality permitting).
    bool shadows = true;

    // The active camera tagged "MainCamera", or null.
    static Camera* main();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // The vertical field of view of the world at this width over height, in degrees.
    float VerticalFieldOfView(float aspect) const;
    // The projection of what the eyes hold in front of them, between these planes.
    Mat4 InHandProjection(float aspect, float nearPlane, float farPlane) const;
    // Where a point of what the eyes hold shows in the world's view of the screen, at the same distance ahead:
    // what leaves the weapon (a tracer, a casing) starts there. The point itself on a screen as wide as the pose.
    Vec3 InHandToWorldPoint(Vec3 held) const;
    float Aspect() const;
    // Screen points are in pixels, origin top left; z of the result is the distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace engine
