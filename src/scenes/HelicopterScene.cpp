// The opening scene "helicopeter": a short flight over the hills into the compound, with a skip button.
#include <cmath>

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
#include "scenes/CompoundProps.h"
#include "scenes/GameScenes.h"
#include "scenes/Materials.h"
#include "scenes/UiKit.h"

namespace {

// Behind, above and to the right of the helicopter, looking at it.
constexpr engine::Vec3 kChaseOffset{5, 3, -16};
// Wide enough that its edge is deep in the fog from anywhere along the flight.
constexpr engine::Vec3 kGroundSize{1600, 1, 1600};

// The country the flight crosses, from its start (z -120) to the compound's wall (z 20): hills off to the
// sides and ahead, and trees along the way, so the ground below reads as country going by.
struct HillPlace {
    engine::Vec3 at;
    engine::Vec3 size;
};
constexpr HillPlace kHills[] = {{{-75, 0, -40}, {70, 16, 60}},  {{85, 0, -10}, {80, 20, 70}}, {{-60, 0, 80}, {100, 24, 80}},
                                {{70, 0, 110}, {90, 18, 70}},   {{0, 0, 170}, {140, 30, 90}}, {{-110, 0, -130}, {90, 22, 80}},
                                {{120, 0, -120}, {80, 16, 80}}};
constexpr int kTrees = 24;
constexpr float kTreeRowStart = -150, kTreeRowEnd = 10;
constexpr float kClearOfPath = 14, kTreeSpread = 60;
constexpr float kShortestTree = 5, kTallestTree = 9;

// Trees in two loose rows either side of the flight path, the same every flight: a fixed scatter from the
// golden ratio, so none stands in the helicopter's way and no two bunch together.
void PlantTrees(engine::Scene& scene) {
    constexpr float kGolden = 0.618034f;
    for (int i = 0; i < kTrees; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(kTrees - 1);
        const float scatter = std::fmod(static_cast<float>(i) * kGolden, 1.0f);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const engine::Vec3 at{side * (kClearOfPath + scatter * kTreeSpread), 0, kTreeRowStart + along * (kTreeRowEnd - kTreeRowStart)};
        const float height = kShortestTree + std::fmod(scatter * 7.0f, 1.0f) * (kTallestTree - kShortestTree);
        props::Tree(scene, "Tree", at, height);
    }
}

engine::GameObject& AddModel(engine::Scene& scene, engine::GameObject& parent, const char* name,
                             std::shared_ptr<const engine::Model> model, engine::Vec3 at) {
    engine::GameObject& part = scene.CreateObject(name, parent);
    part.transform().localPosition(at);
    part.AddComponent<engine::MeshRenderer>().model = std::move(model);
    return part;
}

}  // namespace

void BuildHelicopterScene(engine::Scene& scene) {
    materials::Apply(fpskit::BuildBlock(scene, "Ground", {0, -0.5f, 0}, kGroundSize, {0.38f, 0.45f, 0.3f, 1}), materials::Meadow());
    materials::Apply(fpskit::BuildBlock(scene, "CompoundWall", {0, 2, 20}, {60, 4, 1}, {0.62f, 0.58f, 0.5f, 1}),
                     materials::PerimeterConcrete());
    for (const HillPlace& hill : kHills) props::Hill(scene, "Hill", hill.at, hill.size);
    PlantTrees(scene);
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
