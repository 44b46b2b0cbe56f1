// The opening scene "helicopeter": a short flight over the hills into the compound, with a skip button.
#include "ads/AdController.h"
#include "level/HelicopterFlight.h"
#include "level/SkipLevel.h"
#include "level/TransformFollower.h"
#include "menus/LoadGameScene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/Audio.h"
#include "platform/fpskit/KitRigs.h"
#include "scenes/GameScenes.h"
#include "scenes/UiKit.h"

namespace {

constexpr engine::Color kHull{0.28f, 0.33f, 0.25f, 1};

engine::GameObject& AddPart(engine::Scene& scene, engine::GameObject& parent, const char* name, engine::MeshKind mesh,
                            engine::Vec3 at, engine::Vec3 scale, engine::Color color) {
    engine::GameObject& part = scene.CreateObject(name, parent);
    part.transform().localPosition(at);
    part.transform().localScale(scale);
    auto& look = part.AddComponent<engine::MeshRenderer>();
    look.mesh = mesh;
    look.color = color;
    return part;
}

}  // namespace

void BuildHelicopterScene(engine::Scene& scene) {
    fpskit::BuildBlock(scene, "Ground", {0, -0.5f, 0}, {400, 1, 400}, {0.38f, 0.45f, 0.3f, 1});
    fpskit::BuildBlock(scene, "CompoundWall", {0, 2, 20}, {60, 4, 1}, {0.62f, 0.58f, 0.5f, 1});
    fpskit::BuildBlock(scene, "Hill", {-60, 6, -40}, {40, 12, 50}, {0.33f, 0.4f, 0.27f, 1});
    engine::GameObject& sun = scene.CreateObject("Sun");
    // Late-afternoon light from above and behind the flight, so the ground below is lit.
    sun.transform().eulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>();
    scene.CreateObject("Environment").AddComponent<engine::Environment>();

    engine::GameObject& helicopter = scene.CreateObject("Helicopter");
    AddPart(scene, helicopter, "Body", engine::MeshKind::Capsule, {0, 0, 0}, {2.2f, 2, 5}, kHull);
    AddPart(scene, helicopter, "Tail", engine::MeshKind::Box, {0, 0.4f, -4.5f}, {0.5f, 0.5f, 4}, kHull);
    engine::GameObject& rotor = AddPart(scene, helicopter, "Rotor", engine::MeshKind::Box, {0, 1.4f, 0}, {11, 0.08f, 0.4f}, {0.15f, 0.15f, 0.15f, 1});
    auto& engineSound = helicopter.AddComponent<engine::AudioSource>();
    engineSound.clip = "helicopter";
    engineSound.loop = true;
    engineSound.playOnAwake = true;

    engine::GameObject& canvas = ui::MakeCanvas(scene);
    auto& loader = canvas.AddComponent<LoadGameScene>();
    auto& flight = helicopter.AddComponent<HelicopterFlight>();
    flight.rotor = &rotor;
    flight.loader = &loader;

    engine::GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.tag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<engine::AudioListener>();
    auto& follower = cameraObject.AddComponent<TransformFollower>();
    follower.target = &helicopter;
    follower.offsetPosition = {4, 3, -14};
    follower.offsetPositionSpace = TransformFollower::Space::Self;
    follower.lookAt = true;

    scene.CreateObject("AdController").AddComponent<AdController>();
    ui::MakeText(canvas, "TxtTitle", "INBOUND", ui::kTop, {0, 60}, {900, 100}, 64);
    auto& skipper = canvas.AddComponent<SkipLevel>();
    ui::BindWord(ui::MakeButton(canvas, "SkipButton", "SKIP", ui::kBottomRight, {-40, -100}, {240, 80}), skipper,
                 &SkipLevel::skipHelicopterLevel, "Game");
}
