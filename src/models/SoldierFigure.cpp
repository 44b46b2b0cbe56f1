#include "models/SoldierFigure.h"

#include <string>

#include "models/Palette.h"
#include "models/WeaponLooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ModelBuilder.h"
#include "platform/engine/render/ModelCache.h"
#include "platform/fpskit/BodyPart.h"

namespace models {
namespace {

using engine::ModelBuilder;
using engine::Vec2;
using engine::Vec3;

constexpr float kHipsHeight = 0.95f;
// Round parts are coarser than the weapon in hand: a soldier is seen from metres away, ten at a time.
constexpr int kLimbSegments = 7;
constexpr int kJointSegments = 6;
constexpr int kJointRings = 4;
constexpr int kHeadSegments = 10;
constexpr int kHeadRings = 6;
constexpr Vec3 kNeck{0, 0.53f, 0};
constexpr Vec3 kShoulder{0.21f, 0.46f, 0};
constexpr Vec3 kElbow{0, -0.28f, 0};
constexpr Vec3 kHip{0.1f, -0.02f, 0};
constexpr Vec3 kKnee{0, -0.44f, 0};
constexpr Vec3 kRifleMuzzle{0, 0.03f, 0.57f};
constexpr const char* kBlockParts[] = {fpskit::BodyPart::kHeadName, "Torso", "LegLeft", "LegRight", "ArmLeft", "ArmRight"};
const engine::Material kDarkSkin{{0.45f, 0.3f, 0.2f, 1}};
const engine::Material kLips{{0.55f, 0.32f, 0.28f, 1}};

std::shared_ptr<const engine::Model> SharedFigurePart(const std::string& name, void (*fill)(ModelBuilder&)) {
    return engine::ModelCache::Shared(name, [&] {
        ModelBuilder builder;
        fill(builder);
        return builder.Build(name);
    });
}

void BuildChest(ModelBuilder& b) {
    b.Box({{0, 0.02f, 0}}, {0.34f, 0.18f, 0.21f}, palette::kUniform, 0.03f);
    b.Box({{0, 0.12f, 0}}, {0.36f, 0.05f, 0.23f}, palette::kBelt, 0.01f);
    b.Box({{0, 0.12f, 0.116f}}, {0.05f, 0.035f, 0.01f}, palette::kSpoon);
    b.Box({{0, 0.33f, 0}}, {0.4f, 0.4f, 0.23f}, palette::kUniform, 0.05f);
    b.Box({{0, 0.33f, 0.005f}}, {0.42f, 0.32f, 0.27f}, palette::kVest, 0.03f);
    for (const float x : {-0.12f, 0.12f}) b.Box({{x, 0.5f, 0}}, {0.07f, 0.05f, 0.25f}, palette::kVest, 0.01f);
    for (const float x : {-0.11f, 0.0f, 0.11f}) b.Box({{x, 0.24f, 0.15f}}, {0.08f, 0.09f, 0.05f}, palette::kBelt, 0.01f);
    b.Box({{0.05f, 0.36f, -0.16f}}, {0.15f, 0.18f, 0.07f}, palette::kPolymer, 0.015f);
    b.Bar({0.1f, 0.44f, -0.17f}, {0.12f, 0.62f, -0.18f}, 0.005f, palette::kPolymer, 4);
    b.Box({{0, 0.53f, 0}}, {0.2f, 0.05f, 0.16f}, palette::kUniformShade, 0.015f);
    for (const float x : {-0.2f, 0.2f}) b.Ellipsoid({{x, 0.46f, 0}}, {0.07f, 0.06f, 0.08f}, palette::kUniform, kJointSegments, kJointRings);
}

void BuildFace(ModelBuilder& b, const engine::Material& skin) {
    b.Cylinder({{0, 0.04f, 0}}, 0.055f, 0.09f, skin, kLimbSegments);
    b.Ellipsoid({{0, 0.14f, 0}}, {0.095f, 0.12f, 0.105f}, skin, kHeadSegments, kHeadRings);
    for (const float x : {-0.035f, 0.035f}) {
        b.Box({{x, 0.163f, 0.097f}}, {0.026f, 0.013f, 0.01f}, palette::kEyes);
        b.Box({{x, 0.184f, 0.095f}, {0, 0, x > 0 ? 8.0f : -8.0f}}, {0.034f, 0.008f, 0.012f}, palette::kHair);
        b.Ellipsoid({{x * 2.77f, 0.145f, 0}}, {0.015f, 0.03f, 0.02f}, skin, 4, 3);
    }
    b.Box({{0, 0.135f, 0.106f}, {-12, 0, 0}}, {0.022f, 0.04f, 0.026f}, skin, 0.006f);
    b.Box({{0, 0.097f, 0.098f}}, {0.04f, 0.009f, 0.01f}, kLips);
}

void BuildHelmet(ModelBuilder& b) {
    const Vec2 dome[] = {{0.139f, 0.13f}, {0.142f, 0.17f}, {0.132f, 0.22f}, {0.1f, 0.262f}, {0.05f, 0.282f}, {0.0f, 0.287f}};
    b.Lathe({}, dome, palette::kHelmet, kHeadSegments);
    b.Cylinder({{0, 0.136f, 0}}, 0.147f, 0.012f, palette::kHelmet, kHeadSegments);
    for (const float x : {-0.095f, 0.095f}) b.Bar({x, 0.14f, 0.02f}, {x * 0.3f, 0.05f, 0.07f}, 0.005f, palette::kBelt, 4);
    b.Box({{0, 0.226f, 0.118f}, {-15, 0, 0}}, {0.15f, 0.038f, 0.03f}, palette::kPolymer, 0.008f);
    for (const float x : {-0.036f, 0.036f}) b.Box({{x, 0.226f, 0.134f}, {-15, 0, 0}}, {0.05f, 0.026f, 0.006f}, palette::kGlass);
}

void BuildCap(ModelBuilder& b) {
    const Vec2 crown[] = {{0.113f, 0.165f}, {0.116f, 0.21f}, {0.09f, 0.245f}, {0.0f, 0.256f}};
    b.Lathe({}, crown, palette::kCap, kHeadSegments);
    b.Box({{0, 0.176f, 0.135f}, {-8, 0, 0}}, {0.17f, 0.012f, 0.09f}, palette::kCap, 0.004f);
    b.Ellipsoid({{0, 0.15f, -0.035f}}, {0.092f, 0.07f, 0.08f}, palette::kHair, kJointSegments, kJointRings);
}

template <bool Dark, Headgear Gear>
void BuildHead(ModelBuilder& b) {
    BuildFace(b, Dark ? kDarkSkin : palette::kSkin);
    if (Gear == Headgear::Helmet) BuildHelmet(b);
    else BuildCap(b);
}

void BuildUpperArm(ModelBuilder& b) {
    b.Ellipsoid({}, Vec3(0.06f), palette::kUniform, kJointSegments, kJointRings);
    b.Bar({0, 0, 0}, {0, -0.28f, 0}, 0.055f, palette::kUniform, kLimbSegments);
}

void BuildForearm(ModelBuilder& b) {
    b.Ellipsoid({}, Vec3(0.05f), palette::kUniform, kJointSegments, kJointRings);
    b.Bar({0, 0, 0}, {0, -0.21f, 0}, 0.047f, palette::kUniform, kLimbSegments);
    b.Bar({0, -0.19f, 0}, {0, -0.23f, 0}, 0.051f, palette::kUniformShade, kLimbSegments);
    b.Box({{0, -0.27f, 0}}, {0.05f, 0.08f, 0.036f}, palette::kGlove, 0.012f);
}

void BuildThigh(ModelBuilder& b) {
    b.Ellipsoid({}, Vec3(0.085f), palette::kUniform, kJointSegments, kJointRings);
    b.Bar({0, 0, 0}, {0, -0.44f, 0}, 0.08f, palette::kUniform, kLimbSegments);
    b.Box({{0, -0.24f, 0.0f}}, {0.17f, 0.1f, 0.1f}, palette::kUniformShade, 0.02f);
}

void BuildShin(ModelBuilder& b) {
    b.Ellipsoid({}, Vec3(0.068f), palette::kUniform, kJointSegments, kJointRings);
    b.Bar({0, 0, 0}, {0, -0.34f, 0}, 0.065f, palette::kUniform, kLimbSegments);
    b.Ellipsoid({{0, -0.02f, 0.058f}}, {0.062f, 0.056f, 0.03f}, palette::kPolymer, kJointSegments, kJointRings);
    b.Bar({0, -0.3f, 0}, {0, -0.4f, 0}, 0.07f, palette::kBoots, kLimbSegments);
    b.Box({{0, -0.44f, 0.04f}}, {0.11f, 0.1f, 0.26f}, palette::kBoots, 0.03f);
}

std::shared_ptr<const engine::Model> HeadModel(const SoldierLook& look) {
    if (look.headgear == Headgear::Helmet) {
        return look.darkSkin ? SharedFigurePart("soldier.head.dark.helmet", BuildHead<true, Headgear::Helmet>)
                             : SharedFigurePart("soldier.head.light.helmet", BuildHead<false, Headgear::Helmet>);
    }
    return look.darkSkin ? SharedFigurePart("soldier.head.dark.cap", BuildHead<true, Headgear::Cap>)
                         : SharedFigurePart("soldier.head.light.cap", BuildHead<false, Headgear::Cap>);
}

engine::GameObject& Joint(engine::GameObject& parent, const char* name, Vec3 at, const std::shared_ptr<const engine::Model>& model,
                          engine::Color tint) {
    engine::GameObject& joint = parent.scene().CreateObject(name, parent);
    joint.transform().localPosition(at);
    if (model) {
        auto& look = joint.AddComponent<engine::MeshRenderer>();
        look.model = model;
        look.color = tint;
    }
    return joint;
}

}  // namespace

SoldierLook SoldierLook::Varied(engine::Color uniform, uint32_t n) {
    SoldierLook look;
    look.uniform = uniform;
    look.headgear = n % 3 == 1 ? Headgear::Cap : Headgear::Helmet;
    look.darkSkin = n % 2 == 1;
    return look;
}

void DressSoldier(engine::GameObject& soldier, const SoldierLook& look) {
    for (const char* part : kBlockParts) {
        if (engine::Transform* block = soldier.transform().Find(part)) {
            if (auto* old = block->gameObject().GetComponent<engine::MeshRenderer>()) old->enabled(false);
        }
    }
    const engine::Color tint = look.uniform;
    engine::GameObject& figure = Joint(soldier, "Figure", Vec3(0), nullptr, tint);
    engine::GameObject& hips = Joint(figure, "Hips", {0, kHipsHeight, 0}, nullptr, tint);
    engine::GameObject& spine = Joint(hips, "Spine", Vec3(0), SharedFigurePart("soldier.chest", BuildChest), tint);
    Joint(spine, "Head", kNeck, HeadModel(look), tint);
    const auto upperArm = SharedFigurePart("soldier.upperarm", BuildUpperArm);
    const auto forearm = SharedFigurePart("soldier.forearm", BuildForearm);
    const auto thigh = SharedFigurePart("soldier.thigh", BuildThigh);
    const auto shin = SharedFigurePart("soldier.shin", BuildShin);
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        engine::GameObject& shoulder = Joint(spine, left ? "ShoulderLeft" : "ShoulderRight", kShoulder * Vec3(side, 1, 1), upperArm, tint);
        Joint(shoulder, "Elbow", kElbow, forearm, tint);
        engine::GameObject& hip = Joint(hips, left ? "HipLeft" : "HipRight", kHip * Vec3(side, 1, 1), thigh, tint);
        Joint(hip, "Knee", kKnee, shin, tint);
    }
    if (engine::Transform* rifle = soldier.transform().Find("Rifle")) {
        if (auto* gun = rifle->gameObject().GetComponent<engine::MeshRenderer>()) {
            gun->model = SoldierRifle();
            gun->color = engine::Color::White();
            gun->meshScale = Vec3(1);
        }
        if (engine::Transform* flash = rifle->Find("MuzzleFlash")) flash->localPosition(kRifleMuzzle);
    }
}

}  // namespace models
