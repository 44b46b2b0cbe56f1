#include "models/SoldierParts.h"

#include "models/Palette.h"

namespace models {
namespace {

using engine::ModelBuilder;
using engine::Vec2;
using engine::Vec3;

// How finely the round parts are cut. Even the full build is coarser than the weapon in hand: a soldier is
// seen from metres away, ten at a time.
struct Rounding {
    int limbSegments;
    int jointSegments;
    int jointRings;
    int headSegments;
    int headRings;
};

constexpr Rounding kFullRounding{7, 6, 4, 10, 6};
constexpr Rounding kMiddleRounding{5, 5, 3, 8, 4};
constexpr Rounding kFarRounding{5, 5, 2, 6, 3};

constexpr Rounding RoundingAt(Detail detail) {
    switch (detail) {
        case Detail::Full: return kFullRounding;
        case Detail::Middle: return kMiddleRounding;
        case Detail::Far: return kFarRounding;
    }
    return kFullRounding;
}

// Far away a limb is a five-sided bar without the ball at its joint. Its corners stand this much further
// out than the round one's side, so it looks as wide from every side, and it reaches this share of its
// radius past the joint, so the bend shows no gap.
constexpr float kFarBarWidening = 1.07f;
constexpr float kFarBarOverlap = 0.8f;

const engine::Material kLips{{0.55f, 0.32f, 0.28f, 1}};

// A limb's round bar from its joint down, with the ball that rounds the joint off (none far away).
void Limb(ModelBuilder& b, Detail detail, float jointRadius, float length, float radius) {
    const Rounding rounding = RoundingAt(detail);
    if (detail == Detail::Far) {
        b.Bar({0, radius * kFarBarOverlap, 0}, {0, -length, 0}, radius * kFarBarWidening, palette::kUniform, rounding.limbSegments);
        return;
    }
    b.Ellipsoid({}, Vec3(jointRadius), palette::kUniform, rounding.jointSegments, rounding.jointRings);
    b.Bar({0, 0, 0}, {0, -length, 0}, radius, palette::kUniform, rounding.limbSegments);
}

// A round bar along the limb, widened like the limb itself when far away.
void LimbBand(ModelBuilder& b, Detail detail, float from, float to, float radius, const engine::Material& material) {
    const Rounding rounding = RoundingAt(detail);
    const float widening = detail == Detail::Far ? kFarBarWidening : 1.0f;
    b.Bar({0, from, 0}, {0, to, 0}, radius * widening, material, rounding.limbSegments);
}

void BuildFace(ModelBuilder& b, Detail detail, const engine::Material& skin) {
    const Rounding rounding = RoundingAt(detail);
    const bool full = detail == Detail::Full;
    // Far away the face is a few pixels of skin under the headgear, and the neck hides under the collar.
    const bool far = detail == Detail::Far;
    if (!far) b.Cylinder({{0, 0.04f, 0}}, 0.055f, 0.09f, skin, rounding.limbSegments);
    b.Ellipsoid({{0, 0.14f, 0}}, {0.095f, 0.12f, 0.105f}, skin, rounding.headSegments, rounding.headRings);
    if (far) return;
    for (const float x : {-0.035f, 0.035f}) {
        b.Box({{x, 0.163f, 0.097f}}, {0.026f, 0.013f, 0.01f}, palette::kEyes);
        if (full) b.Box({{x, 0.184f, 0.095f}, {0, 0, x > 0 ? 8.0f : -8.0f}}, {0.034f, 0.008f, 0.012f}, palette::kHair);
        b.Ellipsoid({{x * 2.77f, 0.145f, 0}}, {0.015f, 0.03f, 0.02f}, skin, 4, full ? 3 : 2);
    }
    b.Box({{0, 0.135f, 0.106f}, {-12, 0, 0}}, {0.022f, 0.04f, 0.026f}, skin, BevelAt(detail, 0.006f));
    b.Box({{0, 0.097f, 0.098f}}, {0.04f, 0.009f, 0.01f}, kLips);
}

}  // namespace

void BuildChest(ModelBuilder& b, Detail detail) {
    const Rounding rounding = RoundingAt(detail);
    const bool far = detail == Detail::Far;
    b.Box({{0, 0.02f, 0}}, {0.34f, 0.18f, 0.21f}, palette::kUniform, BevelAt(detail, 0.03f));
    b.Box({{0, 0.12f, 0}}, {0.36f, 0.05f, 0.23f}, palette::kBelt, BevelAt(detail, 0.01f));
    if (!far) b.Box({{0, 0.12f, 0.116f}}, {0.05f, 0.035f, 0.01f}, palette::kSpoon);
    // Without its bevel the chest would stand out at the shoulders: far away it is a little narrower.
    b.Box({{0, 0.33f, 0}}, far ? Vec3(0.38f, 0.38f, 0.21f) : Vec3(0.4f, 0.4f, 0.23f), palette::kUniform, BevelAt(detail, 0.05f));
    b.Box({{0, 0.33f, 0.005f}}, {0.42f, 0.32f, 0.27f}, palette::kVest, BevelAt(detail, 0.03f));
    if (!far) {
        for (const float x : {-0.12f, 0.12f}) b.Box({{x, 0.5f, 0}}, {0.07f, 0.05f, 0.25f}, palette::kVest, BevelAt(detail, 0.01f));
    }
    for (const float x : {-0.11f, 0.0f, 0.11f}) b.Box({{x, 0.24f, 0.15f}}, {0.08f, 0.09f, 0.05f}, palette::kBelt, BevelAt(detail, 0.01f));
    b.Box({{0.05f, 0.36f, -0.16f}}, {0.15f, 0.18f, 0.07f}, palette::kPolymer, BevelAt(detail, 0.015f));
    // The radio's aerial shows as a thin line while he is near enough for a middle build.
    if (!far) b.Bar({0.1f, 0.44f, -0.17f}, {0.12f, 0.62f, -0.18f}, 0.005f, palette::kPolymer, 4);
    b.Box({{0, 0.53f, 0}}, {0.2f, 0.05f, 0.16f}, palette::kUniformShade, BevelAt(detail, 0.015f));
    if (far) return;
    for (const float x : {-0.2f, 0.2f}) {
        b.Ellipsoid({{x, 0.46f, 0}}, {0.07f, 0.06f, 0.08f}, palette::kUniform, rounding.jointSegments, rounding.jointRings);
    }
}

void BuildHelmetedHead(ModelBuilder& b, Detail detail, const engine::Material& skin) {
    BuildFace(b, detail, skin);
    const Rounding rounding = RoundingAt(detail);
    if (detail == Detail::Full) {
        const Vec2 dome[] = {{0.139f, 0.13f}, {0.142f, 0.17f}, {0.132f, 0.22f}, {0.1f, 0.262f}, {0.05f, 0.282f}, {0.0f, 0.287f}};
        b.Lathe({}, dome, palette::kHelmet, rounding.headSegments);
        b.Cylinder({{0, 0.136f, 0}}, 0.147f, 0.012f, palette::kHelmet, rounding.headSegments);
        for (const float x : {-0.095f, 0.095f}) b.Bar({x, 0.14f, 0.02f}, {x * 0.3f, 0.05f, 0.07f}, 0.005f, palette::kBelt, 4);
    } else {
        // The rim's width goes into the dome's foot.
        const Vec2 dome[] = {{0.147f, 0.13f}, {0.142f, 0.19f}, {0.1f, 0.262f}, {0.0f, 0.287f}};
        b.Lathe({}, dome, palette::kHelmet, rounding.headSegments);
    }
    b.Box({{0, 0.226f, 0.118f}, {-15, 0, 0}}, {0.15f, 0.038f, 0.03f}, palette::kPolymer, BevelAt(detail, 0.008f));
    if (detail == Detail::Far) {
        // The two lenses glint as one from far away.
        b.Box({{0, 0.226f, 0.134f}, {-15, 0, 0}}, {0.122f, 0.026f, 0.006f}, palette::kGlass);
        return;
    }
    for (const float x : {-0.036f, 0.036f}) b.Box({{x, 0.226f, 0.134f}, {-15, 0, 0}}, {0.05f, 0.026f, 0.006f}, palette::kGlass);
}

void BuildCappedHead(ModelBuilder& b, Detail detail, const engine::Material& skin) {
    BuildFace(b, detail, skin);
    const Rounding rounding = RoundingAt(detail);
    const Vec2 crown[] = {{0.113f, 0.165f}, {0.116f, 0.21f}, {0.09f, 0.245f}, {0.0f, 0.256f}};
    b.Lathe({}, crown, palette::kCap, rounding.headSegments);
    b.Box({{0, 0.176f, 0.135f}, {-8, 0, 0}}, {0.17f, 0.012f, 0.09f}, palette::kCap, BevelAt(detail, 0.004f));
    b.Ellipsoid({{0, 0.15f, -0.035f}}, {0.092f, 0.07f, 0.08f}, palette::kHair, rounding.jointSegments, rounding.jointRings);
}

void BuildUpperArm(ModelBuilder& b, Detail detail) { Limb(b, detail, 0.06f, 0.28f, 0.055f); }

void BuildForearm(ModelBuilder& b, Detail detail) {
    Limb(b, detail, 0.05f, 0.21f, 0.047f);
    LimbBand(b, detail, -0.19f, -0.23f, 0.051f, palette::kUniformShade);
    b.Box({{0, -0.27f, 0}}, {0.05f, 0.08f, 0.036f}, palette::kGlove, BevelAt(detail, 0.012f));
}

void BuildThigh(ModelBuilder& b, Detail detail) {
    Limb(b, detail, 0.085f, 0.44f, 0.08f);
    // The pocket's bevel keeps its corners inside the leg's outline; without it the pocket is smaller.
    const bool far = detail == Detail::Far;
    b.Box({{0, -0.24f, 0.0f}}, far ? Vec3(0.15f, 0.08f, 0.09f) : Vec3(0.17f, 0.1f, 0.1f), palette::kUniformShade, BevelAt(detail, 0.02f));
}

void BuildShin(ModelBuilder& b, Detail detail) {
    const Rounding rounding = RoundingAt(detail);
    const bool far = detail == Detail::Far;
    // Far away the shin stops where the boot begins.
    Limb(b, detail, 0.068f, far ? 0.3f : 0.34f, 0.065f);
    if (far) {
        b.Box({{0, -0.02f, 0.058f}}, {0.1f, 0.1f, 0.05f}, palette::kPolymer);
    } else {
        b.Ellipsoid({{0, -0.02f, 0.058f}}, {0.062f, 0.056f, 0.03f}, palette::kPolymer, rounding.jointSegments, rounding.jointRings);
    }
    LimbBand(b, detail, -0.3f, -0.4f, 0.07f, palette::kBoots);
    b.Box({{0, -0.44f, 0.04f}}, {0.11f, 0.1f, 0.26f}, palette::kBoots, BevelAt(detail, 0.03f));
}

}  // namespace models
