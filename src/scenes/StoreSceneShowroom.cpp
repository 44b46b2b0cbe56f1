// The showroom stage under the store: a pedestal before a plain backdrop, the turning weapon or supply of the
// tab and the camera that films it into the picture the item panel shows.
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "scenes/StoreSceneParts.h"
#include "store/WeaponShowcase.h"

namespace storescene {
namespace {

// Well below the store's own view, so only the showroom camera sees the stage.
constexpr engine::Vec3 kStagePosition{0, -60, 0};
constexpr engine::Vec3 kCameraPosition{0, 0.55f, -2.2f};
constexpr float kCameraPitch = 9.0f;
constexpr float kCameraFieldOfView = 32.0f;
// One texel per canvas unit of the item's place at the reference size: sharp, and cheap to fill.
constexpr int kPictureWidth = 420;
constexpr int kPictureHeight = 260;
constexpr engine::Color kStudioColor{0.11f, 0.13f, 0.16f, 1};
constexpr engine::Vec3 kTurntablePosition{0, 0.42f, 0};
constexpr engine::Color kBackdropColor{0.17f, 0.19f, 0.23f, 1};

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::MeshKind mesh, engine::Vec3 position,
                         engine::Vec3 scale, engine::Color color, engine::SurfacePattern pattern = engine::SurfacePattern::None) {
    engine::GameObject& part = parent.scene().CreateObject(name, parent);
    part.transform().localPosition(position);
    part.transform().localScale(scale);
    auto& look = part.AddComponent<engine::MeshRenderer>();
    look.mesh = mesh;
    look.color = color;
    look.pattern = pattern;
    return part;
}

engine::GameObject& Stage(engine::Scene& scene, const std::string& name, float stageLength, float stageHeight) {
    engine::GameObject& root = scene.CreateObject(name);
    root.transform().localPosition(kStagePosition);
    Part(root, "Pedestal", engine::MeshKind::Cylinder, {0, -0.05f, 0}, {1.7f, 0.22f, 1.7f}, {0.3f, 0.32f, 0.36f, 1},
         engine::SurfacePattern::Stripes);
    Part(root, "PedestalTop", engine::MeshKind::Cylinder, {0, 0.075f, 0}, {1.5f, 0.03f, 1.5f}, {0.55f, 0.42f, 0.2f, 1});
    // The studio's back wall: the camera sees no sky behind the weapon.
    // It shows its own colour, unlit, so it reads as a soft studio wall whatever the sun does.
    Part(root, "Backdrop", engine::MeshKind::Box, {0, 0.8f, 2.5f}, {8, 5, 0.1f}, kBackdropColor).GetComponent<engine::MeshRenderer>()->emission = 1;
    engine::GameObject& turntable = scene.CreateObject("Turntable", root);
    turntable.transform().localPosition(kTurntablePosition);
    engine::GameObject& cameraObject = scene.CreateObject("ShowroomCamera", root);
    cameraObject.transform().localPosition(kCameraPosition);
    cameraObject.transform().localEulerAngles({kCameraPitch, 0, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = kCameraFieldOfView;
    camera.targetTexture = kShowroomTexture;
    camera.targetWidth = kPictureWidth;
    camera.targetHeight = kPictureHeight;
    camera.framesPerPicture = kShowroomFramesPerPicture;
    camera.clearToSky = false;
    camera.backgroundColor = kStudioColor;
    camera.depth = -1;
    auto& showcase = root.AddComponent<WeaponShowcase>();
    showcase.turntable = &turntable;
    showcase.stageLength = stageLength;
    showcase.stageHeight = stageHeight;
    root.SetActive(false);
    return root;
}

}  // namespace

engine::GameObject& BuildWeaponsShowroom(engine::Scene& scene) { return Stage(scene, "weaponsObj", 1.35f, 0.62f); }

engine::GameObject& BuildGrenadeShowroom(engine::Scene& scene) { return Stage(scene, "grenadeObj", 0.6f, 0.75f); }

engine::GameObject& BuildSupplyShowroom(engine::Scene& scene) { return Stage(scene, "supplyObj", 1.0f, 0.85f); }

}  // namespace storescene
