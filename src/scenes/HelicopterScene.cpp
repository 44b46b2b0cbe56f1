// The opening scene "helicopeter": a short flight over the hills into the compound, with a skip button.
#include "ads/AdController.h"
#include "level/HelicopterFlight.h"
#include "level/SkipLevel.h"
#include "level/TransformFollower.h"
#include "menus/LoadGameScene.h"
#include "models/HelicopterModel.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/Audio.h"
#include "platform/fpskit/KitRigs.h"
#include "scenes/GameScenes.h"
#include "scenes/UiKit.h"

namespace {

// Behind, above and to the right of the helicopter, looking at it.
constexpr engine::Vec3 kChaseOffset{5, 3, -16};
// Wide enough that its edge is deep in the fog from anywhere along the flight.
constexpr engine::Vec3 kGroundSize{1600, 1, 1600};

engine::GameObject& AddModel(engine::Scene& scene, engine::GameObject& parent, const char* name,
                             std::shared_ptr<const engine::Model> model, engine::Vec3 at) {
    engine::GameObject& part = scene.CreateObject(name, parent);
    part.transform().localPosition(at);
    part.AddComponent<engine::MeshRenderer>().model = std::move(model);
    return part;
}

}  // namespace

void BuildHelicopterScene(engine::Scene& scene) {
    fpskit::BuildBlock(scene, "Ground", {0, -0.5f, 0}, kGroundSize, {0.38f, 0.45f, 0.3f, 1});
    fpskit::BuildBlock(scene, "CompoundWall", {0, 2, 20}, {60, 4, 1}, {0.62f, 0.58f, 0.5f, 1});
    fpskit::BuildBlock(scene, "Hill", {-60, 6, -40}, {40, 12, 50}, {0.33f, 0.4f, 0.27f, 1});
    engine::GameObject& sun = scene.CreateObject("Sun");
    // Late-afternoon light from above and behind the flight, so the ground below is lit.
    sun.transform().eulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>();
    scene.CreateObject("Environment").AddComponent<engine::Environment>();

    engine::GameObject& helicopter = scene.CreateObject("Helicopter");
    AddModel(scene, helicopter, "Body", models::HelicopterBody(), {0, 0, 0});
    engine::GameObject& rotor = AddModel(scene, helicopter, "Rotor", models::HelicopterMainRotor(), models::kMainRotorHub);
    engine::GameObject& tailRotor = AddModel(scene, helicopter, "TailRotor", models::HelicopterTailRotor(), models::kTailRotorHub);
    auto& engineSound = helicopter.AddComponent<engine::AudioSource>();
    engineSound.clip = "helicopter";
    engineSound.loop = true;
    engineSound.playOnAwake = true;

    engine::GameObject& canvas = ui::MakeCanvas(scene);
    auto& loader = canvas.AddComponent<LoadGameScene>();
    auto& flight = helicopter.AddComponent<HelicopterFlight>();
    flight.rotor = &rotor;
    flight.tailRotor = &tailRotor;
    flight.loader = &loader;

    engine::GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.tag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.AddComponent<engine::AudioListener>();
    auto& follower = cameraObject.AddComponent<TransformFollower>();
    follower.target = &helicopter;
    follower.offsetPosition = kChaseOffset;
    follower.offsetPositionSpace = TransformFollower::Space::Self;
    follower.lookAt = true;

    scene.CreateObject("AdController").AddComponent<AdController>();
    ui::MakeText(canvas, "TxtTitle", "INBOUND", ui::kTop, {0, 60}, {900, 100}, 64);
    auto& skipper = canvas.AddComponent<SkipLevel>();
    ui::BindWord(ui::MakeButton(canvas, "SkipButton", "SKIP", ui::kBottomRight, {-40, -100}, {240, 80}), skipper,
                 &SkipLevel::skipHelicopterLevel, "Game");
}
