// The bow with its arrow, and the three grenades: the ridged one, the round one with a grey band and the
// canister with a yellow band, each with its lever, fuse and pull ring.
#include <glm/gtc/constants.hpp>

#include <cmath>

#include "models/Palette.h"
#include "models/WeaponParts.h"

namespace models {
namespace {

using engine::Place;
using engine::Vec2;
using engine::Vec3;
using engine::kAlongX;
using engine::kAlongZ;

constexpr int kLimbSteps = 7;
constexpr float kLimbLength = 0.62f;
constexpr float kLimbBend = 0.17f;
constexpr float kNockDraw = 0.36f;
constexpr int kRingSteps = 10;

// A point along a limb from the grip (t = 0) to its tip (t = 1), bending back towards the archer.
Vec3 LimbPoint(float t, float side) {
    return {0, side * (0.09f + kLimbLength * t), -kLimbBend * t * t};
}

// The fuse on top, the lever down one side and the pull ring, for a grenade whose top is at `top`.
void Fuse(engine::ModelBuilder& b, float top, float side) {
    b.Cylinder({{0, top + 0.006f, 0}}, 0.009f, 0.016f, palette::kSpoon, 10);
    b.Box({{0, top + 0.016f, 0.0f}}, {0.016f, 0.006f, 0.02f}, palette::kSpoon, 0.002f);
    b.Beam({0.0f, top + 0.016f, 0.012f}, {0.0f, top - 0.045f, side + 0.006f}, {0.012f, 0.004f}, palette::kSpoon);
    for (int i = 0; i < kRingSteps; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kRingSteps;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kRingSteps;
        const Vec3 centre{0.0f, top + 0.012f, -0.022f};
        const float r = 0.011f;
        b.Bar(centre + Vec3(0, std::sin(a0) * r, std::cos(a0) * r), centre + Vec3(0, std::sin(a1) * r, std::cos(a1) * r), 0.0015f,
              palette::kSpoon, 4);
    }
}

}  // namespace

void BuildArrow(engine::ModelBuilder& b) {
    b.Bar({0, 0, -0.4f}, {0, 0, 0.33f}, 0.0045f, palette::kWood, 6);
    const Vec2 head[] = {{0.0f, 0.0f}, {0.011f, 0.0f}, {0.0f, 0.05f}};
    b.Lathe({{0, 0, 0.33f}, kAlongZ}, head, palette::kGunmetal, 6);
    for (int i = 0; i < 3; ++i) {
        const float angle = 120.0f * static_cast<float>(i);
        b.Box({{0, 0, -0.35f}, {0, 0, angle}}, {0.002f, 0.03f, 0.08f}, palette::kFeather);
    }
}

void BuildBow(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    b.Box({{0, 0, 0.0f}}, {0.032f, 0.2f, 0.046f}, palette::kDarkWood, 0.01f);
    b.Box({{0, 0, -0.004f}}, {0.036f, 0.1f, 0.05f}, palette::kLeather, 0.012f);
    b.Box({{0.02f, 0.02f, 0.0f}}, {0.012f, 0.01f, 0.02f}, palette::kGunmetal, 0.002f);
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < kLimbSteps; ++i) {
            const float t0 = static_cast<float>(i) / kLimbSteps;
            const float t1 = static_cast<float>(i + 1) / kLimbSteps;
            const float thickness = 0.03f - 0.016f * t0;
            b.Beam(LimbPoint(t0, side), LimbPoint(t1, side), {0.026f - 0.01f * t0, thickness}, palette::kWood);
        }
        b.Ellipsoid({LimbPoint(1.0f, side)}, Vec3(0.009f), palette::kGunmetal, 8, 4);
    }
    // The string, drawn back to the nock: two straight runs from the tips.
    const Vec3 nock{0, 0, -kLimbBend - kNockDraw};
    parts.moving.Bar(LimbPoint(1.0f, 1.0f), nock, 0.0012f, palette::kString, 4);
    parts.moving.Bar(LimbPoint(1.0f, -1.0f), nock, 0.0012f, palette::kString, 4);
    // The nocked arrow rests beside the grip with its end on the string.
    parts.magazine.Push({{0.016f, 0.02f, nock.z + 0.4f}});
    BuildArrow(parts.magazine);
    parts.magazine.Pop();
}

void BuildPineappleGrenade(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    b.Ellipsoid({}, {0.029f, 0.042f, 0.029f}, palette::kOlive, 12, 8);
    // The ridges: bands round it and ribs down it.
    for (const float y : {-0.02f, 0.0f, 0.02f}) {
        const float r = 0.029f * std::sqrt(1.0f - (y / 0.037f) * (y / 0.037f)) + 0.0015f;
        b.Cylinder({{0, y, 0}}, r, 0.004f, palette::kDarkOlive, 12);
    }
    for (int i = 0; i < 6; ++i) {
        b.Box({{0, 0, 0}, {0, 30.0f * static_cast<float>(i), 0}}, {0.062f, 0.034f, 0.0035f}, palette::kDarkOlive);
    }
    Fuse(b, 0.042f, 0.03f);
}

void BuildRoundGrenade(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    b.Ellipsoid({}, Vec3(0.037f), palette::kDarkOlive, 14, 8);
    b.Cylinder({{0, 0.004f, 0}}, 0.0375f, 0.012f, palette::kGreyBand, 14);
    Fuse(b, 0.035f, 0.037f);
}

void BuildCanisterGrenade(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    b.Cylinder({}, 0.026f, 0.08f, palette::kGunmetal, 14);
    b.Cylinder({{0, 0.03f, 0}}, 0.0265f, 0.012f, palette::kYellowBand, 14);
    b.Cylinder({{0, -0.041f, 0}}, 0.024f, 0.004f, palette::kPolymer, 14);
    Fuse(b, 0.04f, 0.026f);
}

}  // namespace models
