// How the view fits screens of other shapes: an upright phone sees as far across as a 3:4 screen, and the
// weapon in hand keeps the place it was posed for on a wide screen, with what leaves it starting where it shows.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kNear = 0.01f;
constexpr float kFar = 20.0f;

float HalfTangent(float degrees) { return std::tan(glm::radians(degrees) * 0.5f); }

Vec2 OnScreen(const Mat4& projection, const Mat4& view, Vec3 world) {
    const Vec4 clip = projection * view * Vec4(world, 1);
    return Vec2(clip) / clip.w;
}

class CameraShapeTest : public ::testing::Test {
protected:
    // A picture of the given size stands for the screen: its shape is the camera's aspect.
    Camera& EyesOn(int width, int height) {
        Camera& camera = scene.CreateObject("Eyes").AddComponent<Camera>();
        camera.fieldOfView = 65;
        camera.targetTexture = "screen";
        camera.targetWidth = width;
        camera.targetHeight = height;
        camera.transform().position({3, 1.6f, -2});
        camera.transform().localEulerAngles({-10, 35, 0});
        return camera;
    }

    Scene scene{"Shapes"};
};

TEST_F(CameraShapeTest, ScreensNarrowerThanThreeByFourSeeAsFarAcrossAsOne) {
    struct Case {
        float aspect;
        float expectedVertical;
    };
    const float across = HalfTangent(65) * Camera::kNarrowestFullWidth;
    const Case cases[] = {
        {1.6f, 65.0f},
        {0.75f, 65.0f},
        {0.5f, glm::degrees(2 * std::atan(across / 0.5f))},
        // Past the widest vertical view the world narrows again rather than bulge.
        {0.2f, Camera::kWidestVertical},
    };
    Camera& camera = EyesOn(100, 100);
    for (const Case& c : cases) {
        EXPECT_NEAR(camera.VerticalFieldOfView(c.aspect), c.expectedVertical, 1e-3f) << "aspect " << c.aspect;
    }
}

TEST_F(CameraShapeTest, OnTheScreenItWasPosedForTheWeaponIsDrawnAsTheWorld) {
    Camera& camera = EyesOn(1280, 800);
    const Mat4 world = glm::perspectiveLH_NO(glm::radians(65.0f), 1.6f, kNear, kFar);
    const Mat4 inHand = camera.InHandProjection(1.6f, kNear, kFar);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) EXPECT_FLOAT_EQ(inHand[column][row], world[column][row]);
    }
    const Vec3 muzzle = camera.transform().TransformPoint({0.2f, -0.15f, 0.5f});
    EXPECT_EQ(camera.InHandToWorldPoint(muzzle), muzzle);
}

TEST_F(CameraShapeTest, OnAnUprightPhoneTheWeaponKeepsItsCornerAndItsMuzzleLinesUpWithTheWorld) {
    Camera& camera = EyesOn(420, 900);
    const float aspect = camera.Aspect();
    const Mat4 view = camera.ViewMatrix();
    const Mat4 posed = glm::perspectiveLH_NO(glm::radians(65.0f), Camera::kInHandPosedAspect, kNear, kFar);
    const Mat4 inHand = camera.InHandProjection(aspect, kNear, kFar);
    const Vec3 grip = camera.transform().TransformPoint({0.18f, -0.2f, 0.45f});
    const Vec2 posedAt = OnScreen(posed, view, grip);
    const Vec2 shownAt = OnScreen(inHand, view, grip);
    // Across, the same place as on the wide screen; down, as far above the lower edge as there, in widths.
    EXPECT_NEAR(shownAt.x, posedAt.x, 1e-4f);
    EXPECT_NEAR((shownAt.y + 1) * (1 / aspect), (posedAt.y + 1) * (1 / Camera::kInHandPosedAspect), 1e-4f);
    // Where the world's view shows the point that what leaves the muzzle starts from: where the muzzle shows,
    // and as far ahead of the eyes.
    const Vec3 muzzle = camera.transform().TransformPoint({0.2f, -0.15f, 0.6f});
    const Vec3 start = camera.InHandToWorldPoint(muzzle);
    const Vec2 muzzleShown = OnScreen(inHand, view, muzzle);
    const Vec2 startShown = OnScreen(camera.ProjectionMatrix(aspect), view, start);
    EXPECT_NEAR(startShown.x, muzzleShown.x, 1e-4f);
    EXPECT_NEAR(startShown.y, muzzleShown.y, 1e-4f);
    EXPECT_NEAR((view * Vec4(start, 1)).z, 0.6f, 1e-4f);
    EXPECT_GT(std::abs(muzzleShown.x), 0.0f);
    EXPECT_LT(std::abs(muzzleShown.x), 1.0f);
}

}  // namespace
}  // namespace engine
