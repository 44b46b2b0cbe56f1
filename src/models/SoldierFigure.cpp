/*
 * Replaces a soldier's block body with a jointed figure. DressSoldier switches off the blocks'
 * renderers, then hangs a tree of named joints under the soldier: hips carry the spine and legs,
 * the spine carries the head and arms. Models come from shared caches, so soldiers differ only by
 * head model and by the tint set on each renderer. A rifle, if there is one, gets its model and
 * muzzle position last.
 */
#include "models/SoldierFigure.h"

#include <string>

#include "models/Palette.h"
#include "models/SoldierParts.h"
#include "models/WeaponLooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ModelBuilder.h"
#include "platform/fpskit/BodyPart.h"

namespace models {
namespace {

using engine::ModelBuilder;
using engine::Vec3;

// Joint offsets are relative to the parent joint, so they add up: the knee is at 0.95 - 0.02 -
// 0.44 = 0.49 above the soldier's origin, the neck at 0.95 + 0.53 = 1.48.
constexpr float kHipsHeight = 0.95f;
constexpr Vec3 kNeck{0, 0.53f, 0};
constexpr Vec3 kShoulder{0.21f, 0.46f, 0};
constexpr Vec3 kElbow{0, -0.28f, 0};
constexpr Vec3 kHip{0.1f, -0.02f, 0};
constexpr Vec3 kKnee{0, -0.44f, 0};
// In the rifle's own space, so it must follow any change to the SoldierRifle model.
constexpr Vec3 kRifleMuzzle{0, 0.03f, 0.57f};
constexpr const char* kBlockParts[] = {fpskit::BodyPart::kHeadName, "Torso", "LegLeft", "LegRight", "ArmLeft", "ArmRight"};
const engine::Material kDarkSkin{{0.45f, 0.3f, 0.2f, 1}};

// Template arguments instead of parameters give each of the four heads a plain function that needs
// no captured state.
template <bool Dark, Headgear Gear>
void BuildHead(ModelBuilder& b, Detail detail) {
    const engine::Material& skin = Dark ? kDarkSkin : palette::kSkin;
    if (Gear == Headgear::Helmet) BuildHelmetedHead(b, detail, skin);
    else BuildCappedHead(b, detail, skin);
}

// The cache name and the template arguments must agree, since the name is what identifies the
// shared model.
std::shared_ptr<const engine::Model> HeadModel(const SoldierLook& look) {
    if (look.headgear == Headgear::Helmet) {
        return look.darkSkin ? SharedInLevels("soldier.head.dark.helmet", BuildHead<true, Headgear::Helmet>)
                             : SharedInLevels("soldier.head.light.helmet", BuildHead<false, Headgear::Helmet>);
    }
    return look.darkSkin ? SharedInLevels("soldier.head.dark.cap", BuildHead<true, Headgear::Cap>)
                         : SharedInLevels("soldier.head.light.cap", BuildHead<false, Headgear::Cap>);
}

// With a null model the joint is a bare pivot and the tint goes unused.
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

// The same n gives the same look, and the pattern repeats every six: n = 1 is a dark-skinned cap
// wearer, n = 3 dark with a helmet, n = 4 light with a cap, and n = 0 light with a helmet.
SoldierLook SoldierLook::Varied(engine::Color uniform, uint32_t n) {
    SoldierLook look;
    look.uniform = uniform;
    look.headgear = n % 3 == 1 ? Headgear::Cap : Headgear::Helmet;
    look.darkSkin = n % 2 == 1;
    return look;
}

// Call once per soldier, as every call adds another Figure.
void DressSoldier(engine::GameObject& soldier, const SoldierLook& look) {
    for (const char* part : kBlockParts) {
        if (engine::Transform* block = soldier.transform().Find(part)) {
            // Only the drawing stops; the block objects and their other components stay. Absent
            // parts are skipped.
            if (auto* old = block->gameObject().GetComponent<engine::MeshRenderer>()) old->enabled(false);
        }
    }
    const engine::Color tint = look.uniform;
    engine::GameObject& figure = Joint(soldier, "Figure", Vec3(0), nullptr, tint);
    engine::GameObject& hips = Joint(figure, "Hips", {0, kHipsHeight, 0}, nullptr, tint);
    engine::GameObject& spine = Joint(hips, "Spine", Vec3(0), SharedInLevels("soldier.chest", BuildChest), tint);
    Joint(spine, "Head", kNeck, HeadModel(look), tint);
    // Both sides share these models; only the joint positions are mirrored.
    const auto upperArm = SharedInLevels("soldier.upperarm", BuildUpperArm);
    const auto forearm = SharedInLevels("soldier.forearm", BuildForearm);
    const auto thigh = SharedInLevels("soldier.thigh", BuildThigh);
    const auto shin = SharedInLevels("soldier.shin", BuildShin);
    for (const float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        // Multiplying by (side, 1, 1) flips x alone, so the left shoulder lands at (-0.21, 0.46,
        // 0).
        engine::GameObject& shoulder = Joint(spine, left ? "ShoulderLeft" : "ShoulderRight", kShoulder * Vec3(side, 1, 1), upperArm, tint);
        Joint(shoulder, "Elbow", kElbow, forearm, tint);
        engine::GameObject& hip = Joint(hips, left ? "HipLeft" : "HipRight", kHip * Vec3(side, 1, 1), thigh, tint);
        Joint(hip, "Knee", kKnee, shin, tint);
    }
    if (engine::Transform* rifle = soldier.transform().Find("Rifle")) {
        if (auto* gun = rifle->gameObject().GetComponent<engine::MeshRenderer>()) {
            gun->model = SoldierRifle();
            // Colour and scale set for the earlier mesh would otherwise carry over to the new
            // model.
            gun->color = engine::Color::White();
            gun->meshScale = Vec3(1);
        }
        // Moved even when the rifle has no renderer of its own.
        if (engine::Transform* flash = rifle->Find("MuzzleFlash")) flash->localPosition(kRifleMuzzle);
    }
}

}  // namespace models
