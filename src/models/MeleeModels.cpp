// The knife, the katana, the riot shield and the flashlight: the blades as thin extruded outlines with a
// bright edge, the shield as a curved panel with its window.
#include <cmath>
#include <vector>

#include "models/Palette.h"
#include "models/WeaponParts.h"

namespace models {
namespace {

using engine::Place;
using engine::Vec2;
using engine::Vec3;
using engine::kAlongZ;

// Segments along the katana's length; each side of the blade gets one point more, 11 in all.
constexpr int kBladeSteps = 10;
constexpr int kShieldSteps = 8;

}  // namespace

// Geometry is only added to parts.body, a builder the caller owns. Outline points are z (forward),
// then y (up), and the extrusion gives the thickness across x.
void BuildKnife(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    const Vec2 blade[] = {{0.006f, -0.008f}, {0.12f, -0.008f}, {0.175f, 0.01f}, {0.13f, 0.02f}, {0.095f, 0.014f},
                          {0.006f, 0.016f}};
    b.Extrude({}, blade, 0.004f, palette::kBlade);
    const Vec2 edge[] = {{0.01f, -0.009f}, {0.12f, -0.009f}, {0.172f, 0.008f}, {0.12f, -0.004f}, {0.01f, -0.004f}};
    // The edge strip is 0.6 mm thicker than the blade, so it stands 0.3 mm proud on either side
    // instead of sharing the blade's faces.
    b.Extrude({}, edge, 0.0046f, palette::kEdge);
    b.Box({{0, 0.004f, 0.002f}}, {0.012f, 0.05f, 0.008f}, palette::kGunmetal, 0.002f);
    b.Box({{0, 0.003f, -0.052f}}, {0.022f, 0.026f, 0.1f}, palette::kPolymer, 0.006f);
    for (int i = 0; i < 4; ++i) {
        // Rings at z -0.085, -0.063, -0.041 and -0.019, each 1 mm proud of the grip all round.
        b.Box({{0, 0.003f, -0.085f + 0.022f * static_cast<float>(i)}}, {0.024f, 0.028f, 0.004f}, palette::kGunmetal, 0.002f);
    }
    b.Box({{0, 0.003f, -0.106f}}, {0.024f, 0.03f, 0.01f}, palette::kGunmetal, 0.003f);
}

void BuildKatana(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    // A gently curved blade: the back and the edge follow the same sweep up towards the point.
    constexpr float kLength = 0.7f;
    // Rise of the blade at its far end. It grows with t squared, so the blade leaves the guard
    // straight: halfway along it has risen only 0.035 * 0.25 = 0.00875.
    constexpr float kSweep = 0.035f;
    constexpr float kDepth = 0.03f;
    std::vector<Vec2> outline;
    std::vector<Vec2> edge;
    // First pass, guard to point along the lower, sharp side. The second pass returns along the
    // back, so the points form one closed loop in order.
    for (int i = 0; i <= kBladeSteps; ++i) {
        const float t = static_cast<float>(i) / kBladeSteps;
        const float z = 0.03f + kLength * t * 0.93f;
        outline.push_back({z, kSweep * t * t});
        edge.push_back({z, kSweep * t * t - 0.001f});
    }
    // The point itself, at z 0.73, beyond the last step of either side (0.681 below, 0.66 above),
    // which gives the slanted tip.
    outline.push_back({0.03f + kLength, kSweep + 0.012f});
    for (int i = kBladeSteps; i >= 0; --i) {
        const float t = static_cast<float>(i) / kBladeSteps;
        const float z = 0.03f + kLength * t * 0.9f;
        // The depth tapers from 0.03 at the guard to 0.03 * 0.75 = 0.0225 near the point.
        outline.push_back({z, kSweep * t * t + kDepth * (1.0f - 0.25f * t)});
        edge.push_back({z, kSweep * t * t + 0.007f});
    }
    b.Extrude({}, outline, 0.006f, palette::kBlade);
    b.Extrude({}, edge, 0.0066f, palette::kEdge);
    // The collar covers z 0.023 to 0.047 and so hides the blade's root at 0.03.
    b.Box({{0, 0.016f, 0.035f}}, {0.012f, 0.036f, 0.024f}, palette::kBrass, 0.002f);
    b.Cylinder({{0, 0.016f, 0.02f}, kAlongZ}, 0.042f, 0.008f, palette::kGunmetal, 14);
    b.Box({{0, 0.016f, -0.11f}}, {0.028f, 0.034f, 0.25f}, palette::kWrap, 0.008f);
    // The diamond wrap of the handle, as crossing bands.
    for (int i = 0; i < 7; ++i) {
        const float z = -0.21f + 0.033f * static_cast<float>(i);
        // Even bands pitch one way and odd ones the other. They are slightly larger than the grip,
        // so they show on its surface.
        b.Box({{0, 0.016f, z}, {i % 2 == 0 ? 28.0f : -28.0f, 0, 0}}, {0.03f, 0.038f, 0.006f}, palette::kDarkWood, 0.002f);
    }
    b.Box({{0, 0.016f, -0.238f}}, {0.03f, 0.036f, 0.014f}, palette::kGold, 0.004f);
}

void BuildShield(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    // The panel curves back at its sides; seen from above its cross-section is a thick arc.
    constexpr float kHalfWidth = 0.28f;
    // How far the sides fall behind the middle, as a parabola: at x = 0.14, half the half-width,
    // the drop is 0.06 * 0.25 = 0.015.
    constexpr float kCurve = 0.06f;
    constexpr float kThickness = 0.014f;
    constexpr float kHeight = 0.8f;
    std::vector<Vec2> arc;
    for (int i = 0; i <= kShieldSteps; ++i) {
        const float x = -kHalfWidth + 2 * kHalfWidth * static_cast<float>(i) / kShieldSteps;
        // The front face goes first, then the back face in the opposite direction to close the
        // loop. The roll below turns the outline's y into -x, so storing -x brings each point back
        // to its own x.
        arc.push_back({-kCurve * (x / kHalfWidth) * (x / kHalfWidth) + kThickness, -x});
    }
    for (int i = kShieldSteps; i >= 0; --i) {
        const float x = -kHalfWidth + 2 * kHalfWidth * static_cast<float>(i) / kShieldSteps;
        arc.push_back({-kCurve * (x / kHalfWidth) * (x / kHalfWidth), -x});
    }
    // Extruded across x and then rolled upright, so the outline's y runs across the panel.
    b.Extrude({{0, 0.1f, 0.16f}, {0, 0, 90}}, arc, kHeight, palette::kShieldFace);
    // The extrusion is centred on y 0.1, so the rims sit at 0.1 + 0.4 and 0.1 - 0.4.
    b.Box({{0, 0.1f + kHeight * 0.5f, 0.162f}}, {kHalfWidth * 2.0f, 0.018f, 0.03f}, palette::kShieldRim, 0.006f);
    b.Box({{0, 0.1f - kHeight * 0.5f, 0.162f}}, {kHalfWidth * 2.0f, 0.018f, 0.03f}, palette::kShieldRim, 0.006f);
    // No hole is cut in the panel: the window is 0.05 deep against 0.014, so it sticks out of both
    // faces.
    b.Box({{0, 0.36f, 0.17f}}, {0.24f, 0.08f, 0.05f}, palette::kGlass, 0.004f);
    b.Box({{0, -0.02f, 0.177f}}, {0.3f, 0.035f, 0.006f}, palette::kWhiteMark);
    // The handle reaches z 0.16, just touching the back face at the panel's middle.
    b.Beam({0, 0.03f, 0.15f}, {0, -0.06f, 0.15f}, {0.02f, 0.02f}, palette::kPolymer, 0.005f);
}

void BuildFlashlight(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    // Points are radius, then z, with the wider head at the front; radius 0 at both ends closes
    // the tube.
    const Vec2 body[] = {{0.0f, -0.11f}, {0.013f, -0.11f}, {0.015f, -0.1f}, {0.013f, -0.095f}, {0.013f, 0.05f},
                         {0.022f, 0.09f}, {0.024f, 0.1f}, {0.0f, 0.1f}};
    b.Lathe({{}, kAlongZ}, body, palette::kGunmetal, 16);
    for (int i = 0; i < 5; ++i) {
        // Radius 0.0142 against the barrel's 0.013 makes the grip rings stand out.
        b.Cylinder({{0, 0, -0.06f + 0.02f * static_cast<float>(i)}, kAlongZ}, 0.0142f, 0.008f, palette::kPolymer, 16);
    }
    // The lens stands 1.5 mm out of the front face and leaves a 4 mm metal rim round it.
    b.Cylinder({{0, 0, 0.1f}, kAlongZ}, 0.02f, 0.003f, palette::kLens, 16);
    b.Box({{0, 0.015f, 0.03f}}, {0.008f, 0.006f, 0.014f}, palette::kShellRed, 0.002f);
}

}  // namespace models
