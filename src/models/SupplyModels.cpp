#include "models/SupplyModels.h"

#include <array>

#include "models/Palette.h"
#include "platform/engine/render/ModelCache.h"

namespace models {
namespace {

using engine::Place;
using engine::Vec2;
using engine::Vec3;

// The vest's plates and the way its pouches sit on the front.
constexpr Vec3 kPlateSize{0.34f, 0.42f, 0.05f};
constexpr float kPlateGap = 0.2f;
constexpr float kPlateBevel = 0.02f;
constexpr Vec3 kPouchSize{0.085f, 0.13f, 0.05f};
constexpr float kPouchStep = 0.1f;
constexpr int kPouches = 3;

// The kit bag and its cross.
constexpr Vec3 kBagSize{0.34f, 0.22f, 0.16f};
constexpr float kCrossArm = 0.13f;
constexpr float kCrossWidth = 0.04f;

// The ammunition can and the rounds on its lid.
constexpr Vec3 kCanSize{0.3f, 0.2f, 0.15f};
constexpr int kRounds = 4;
constexpr float kRoundRadius = 0.009f;
constexpr float kRoundLength = 0.07f;

std::shared_ptr<const engine::Model> Built(const std::string& name, void (*build)(engine::ModelBuilder&)) {
    return engine::ModelCache::Shared(name, [&] {
        engine::ModelBuilder builder;
        build(builder);
        return builder.Build(name);
    });
}

}  // namespace

void BuildArmorVest(engine::ModelBuilder& b) {
    const float front = -kPlateGap * 0.5f;
    const float back = kPlateGap * 0.5f;
    b.Box(Place({0, 0, front}), kPlateSize, palette::kCarrierTan, kPlateBevel);
    b.Box(Place({0, 0, back}), kPlateSize, palette::kCarrierShade, kPlateBevel);
    // The neck cut-out shows as a darker band at the top of the front plate.
    b.Box(Place({0, kPlateSize.y * 0.5f - 0.02f, front - 0.028f}), {0.14f, 0.03f, 0.01f}, palette::kCarrierShade);
    // Shoulder straps run from the top of the front plate over to the back one.
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * kPlateSize.x * 0.32f;
        const float top = kPlateSize.y * 0.5f;
        b.Beam({x, top - 0.02f, front}, {x, top + 0.05f, 0}, {0.06f, 0.02f}, palette::kWebbing);
        b.Beam({x, top + 0.05f, 0}, {x, top - 0.02f, back}, {0.06f, 0.02f}, palette::kWebbing);
        // Side bands close the carrier under the arms.
        b.Box(Place({side * (kPlateSize.x * 0.5f + 0.01f), -0.08f, 0}), {0.03f, 0.16f, kPlateGap}, palette::kCarrierShade, 0.008f);
        b.Box(Place({side * (kPlateSize.x * 0.5f + 0.025f), -0.08f, front + 0.03f}), {0.012f, 0.05f, 0.03f}, palette::kBuckle);
    }
    // Three magazine pouches low on the front, each with a flap and its fastener.
    const float pouchY = -kPlateSize.y * 0.5f + kPouchSize.y * 0.5f + 0.03f;
    for (int i = 0; i < kPouches; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * kPouchStep;
        const float z = front - kPlateSize.z * 0.5f - kPouchSize.z * 0.5f;
        b.Box(Place({x, pouchY, z}), kPouchSize, palette::kCarrierTan, 0.01f);
        b.Box(Place({x, pouchY + kPouchSize.y * 0.4f, z - 0.005f}), {kPouchSize.x + 0.006f, 0.035f, kPouchSize.z + 0.004f},
              palette::kCarrierShade, 0.006f);
        b.Box(Place({x, pouchY + kPouchSize.y * 0.28f, z - kPouchSize.z * 0.5f - 0.004f}), {0.025f, 0.018f, 0.006f}, palette::kBuckle);
    }
    // Rows of webbing across the chest, and a patch above them.
    for (int row = 0; row < 2; ++row) {
        b.Box(Place({0, 0.02f + 0.05f * static_cast<float>(row), front - kPlateSize.z * 0.5f - 0.004f}), {0.3f, 0.014f, 0.008f},
              palette::kWebbing);
    }
    b.Box(Place({0, 0.14f, front - kPlateSize.z * 0.5f - 0.005f}), {0.12f, 0.05f, 0.008f}, palette::kDarkOlive, 0.004f);
}

void BuildHealthKit(engine::ModelBuilder& b) {
    b.Box(Place({0, 0, 0}), kBagSize, palette::kKitRed, 0.035f);
    // The zip runs round the lid a little below the top.
    b.Box(Place({0, kBagSize.y * 0.22f, 0}), {kBagSize.x + 0.004f, 0.012f, kBagSize.z + 0.004f}, palette::kKitDarkRed, 0.004f);
    // The white cross on the front and on the lid.
    const float face = -kBagSize.z * 0.5f - 0.003f;
    b.Box(Place({0, -0.02f, face}), {kCrossArm, kCrossWidth, 0.008f}, palette::kKitCross);
    b.Box(Place({0, -0.02f, face}), {kCrossWidth, kCrossArm, 0.008f}, palette::kKitCross);
    const float lid = kBagSize.y * 0.5f + 0.002f;
    b.Box(Place({-0.08f, lid, 0}), {kCrossArm * 0.6f, 0.006f, kCrossWidth * 0.6f}, palette::kKitCross);
    b.Box(Place({-0.08f, lid, 0}), {kCrossWidth * 0.6f, 0.006f, kCrossArm * 0.6f}, palette::kKitCross);
    // A handle arching over the lid.
    const std::array<Vec3, 4> handle{Vec3{0.02f, lid, 0}, Vec3{0.04f, lid + 0.045f, 0}, Vec3{0.12f, lid + 0.045f, 0},
                                     Vec3{0.14f, lid, 0}};
    for (size_t i = 0; i + 1 < handle.size(); ++i) b.Bar(handle[i], handle[i + 1], 0.009f, palette::kPolymer);
}

void BuildAmmoBox(engine::ModelBuilder& b) {
    b.Box(Place({0, -0.01f, 0}), {kCanSize.x, kCanSize.y - 0.02f, kCanSize.z}, palette::kCanOlive, 0.01f);
    // The lid overhangs the can a little; the handle folds flat on it.
    const float lidY = kCanSize.y * 0.5f - 0.01f;
    b.Box(Place({0, lidY, 0}), {kCanSize.x + 0.012f, 0.03f, kCanSize.z + 0.012f}, palette::kCanDark, 0.006f);
    b.Beam({-0.07f, lidY + 0.018f, 0}, {0.07f, lidY + 0.018f, 0}, {0.022f, 0.012f}, palette::kPolymer, 0.004f);
    // The latch on the front face and a yellow band with its stencil marks below it.
    const float face = -kCanSize.z * 0.5f - 0.004f;
    b.Box(Place({0, lidY - 0.03f, face}), {0.05f, 0.05f, 0.01f}, palette::kCanDark, 0.004f);
    b.Box(Place({0, -0.03f, face + 0.002f}), {kCanSize.x * 0.8f, 0.03f, 0.006f}, palette::kYellowBand);
    for (int mark = 0; mark < 3; ++mark) {
        b.Box(Place({-0.06f + 0.06f * static_cast<float>(mark), -0.075f, face}), {0.04f, 0.012f, 0.006f}, palette::kYellowBand);
    }
    // A few rounds standing on the lid behind the handle, so the box reads as ammunition at a glance.
    for (int round = 0; round < kRounds; ++round) {
        const Vec3 at{0.06f + 0.022f * static_cast<float>(round - kRounds / 2), lidY + 0.015f + kRoundLength * 0.5f, 0.035f};
        b.Cylinder(Place(at), kRoundRadius, kRoundLength * 0.7f, palette::kBrass);
        const std::array<Vec2, 3> tip{Vec2{kRoundRadius, 0}, Vec2{kRoundRadius * 0.8f, 0.012f}, Vec2{0.0f, 0.022f}};
        b.Lathe(Place(at + Vec3(0, kRoundLength * 0.35f, 0)), tip, palette::kBakelite);
    }
}

std::shared_ptr<const engine::Model> ArmorVestModel() { return Built("supply.armor", BuildArmorVest); }
std::shared_ptr<const engine::Model> HealthKitModel() { return Built("supply.kit", BuildHealthKit); }
std::shared_ptr<const engine::Model> AmmoBoxModel() { return Built("supply.ammo", BuildAmmoBox); }

}  // namespace models
