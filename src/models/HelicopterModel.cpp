/*
 * Assembles the helicopter from simple solids, with the nose towards +z. Each public function
 * hands a cache name and a fill function to Shared, which runs the fill on a fresh ModelBuilder
 * inside the ModelCache callback. The body is built about the helicopter's origin but the rotors
 * about their own hubs, so they have to be placed at kMainRotorHub and kTailRotorHub. The mast and
 * the tail shaft end at those points and must move with them.
 */
#include "models/HelicopterModel.h"

#include "models/Palette.h"
#include "platform/engine/render/ModelBuilder.h"
#include "platform/engine/render/ModelCache.h"

namespace models {
namespace {

using engine::ModelBuilder;
using engine::Vec2;
using engine::Vec3;
using engine::kAlongX;
using engine::kAlongZ;

constexpr int kMainBlades = 4;
constexpr float kBladeLength = 5.6f;
constexpr int kTailBlades = 2;

void BuildBody(ModelBuilder& b) {
    // The cabin: a turned shape from the tail cone to the nose, flattened a little by the engine deck.
    const Vec2 cabin[] = {{0.0f, -2.3f}, {0.55f, -2.0f}, {0.95f, -1.2f}, {1.1f, 0.0f}, {1.08f, 1.0f},
                          {0.9f, 1.9f}, {0.55f, 2.55f}, {0.0f, 2.8f}};
    // Profile points are radius, then distance along the axis; radius 0 at both ends closes the
    // shape.
    b.Lathe({{0, 0, 0}, kAlongZ}, cabin, palette::kHull, 16);
    b.Box({{0, -0.75f, 0.1f}}, {1.9f, 0.5f, 3.6f}, palette::kHull, 0.2f);
    b.Ellipsoid({{0, 0.25f, 1.75f}}, {0.86f, 0.72f, 1.05f}, palette::kCanopy, 14, 8);
    b.Box({{0, 1.05f, -0.35f}}, {1.2f, 0.55f, 2.3f}, palette::kHullDark, 0.15f);
    b.Cylinder({{0, 1.05f, -1.55f}, kAlongZ}, 0.3f, 0.3f, palette::kPolymer, 10);
    // Centred at y 1.5 and 0.5 long, the mast ends at 1.5 + 0.25 = 1.75, the height of
    // kMainRotorHub.
    b.Cylinder({{0, 1.5f, 0.1f}}, 0.13f, 0.5f, palette::kGunmetal, 8);
    // The door and windows on each side, and a white band.
    for (const float x : {-1.0f, 1.0f}) {
        b.Box({{x * 1.06f, -0.1f, 0.15f}}, {0.06f, 0.95f, 1.3f}, palette::kHullDark, 0.03f);
        b.Box({{x * 1.1f, 0.2f, 0.15f}}, {0.04f, 0.35f, 0.9f}, palette::kCanopy);
        b.Box({{x * 1.02f, -0.55f, -1.1f}}, {0.06f, 0.16f, 1.2f}, palette::kMarking);
    }
    // The tail boom, its fin and stabiliser, with the navigation lights at the stabiliser's tips.
    const Vec2 boom[] = {{0.5f, 0.0f}, {0.2f, 5.4f}, {0.0f, 5.45f}};
    // The -90 turn about x points the profile's axis to -z, so the boom ends at z = -1.9 - 5.45 =
    // -7.35.
    b.Lathe({{0, 0.35f, -1.9f}, {-90, 0, 0}}, boom, palette::kHull, 10);
    // Outline points are z, then y. The foot at y 0.45 lies inside the boom, which hides the
    // joint.
    const Vec2 fin[] = {{-6.6f, 0.45f}, {-7.05f, 0.45f}, {-7.7f, 1.8f}, {-7.35f, 1.85f}};
    b.Extrude({}, fin, 0.1f, palette::kHull);
    b.Box({{0, 0.45f, -6.3f}}, {2.0f, 0.07f, 0.55f}, palette::kHull, 0.02f);
    b.Box({{1.0f, 0.45f, -6.3f}}, {0.08f, 0.08f, 0.08f}, palette::kNavGreen);
    b.Box({{-1.0f, 0.45f, -6.3f}}, {0.08f, 0.08f, 0.08f}, palette::kNavRed);
    // The shaft's outer end is at x = 0.22 + 0.1 = 0.32, where kTailRotorHub sits.
    b.Cylinder({{0.22f, 0.75f, -7.3f}, kAlongX}, 0.08f, 0.2f, palette::kGunmetal, 8);
    // Skids on struts.
    for (const float x : {-0.95f, 0.95f}) {
        b.Bar({x, -1.3f, -1.7f}, {x, -1.3f, 1.7f}, 0.06f, palette::kGunmetal, 6);
        b.Bar({x, -1.3f, 1.7f}, {x, -1.1f, 2.1f}, 0.06f, palette::kGunmetal, 6);
        // The struts start at y -0.9, inside the belly box that reaches down to -1.0, so no gap
        // shows.
        for (const float z : {-1.0f, 1.0f}) b.Bar({x * 0.7f, -0.9f, z}, {x, -1.3f, z}, 0.05f, palette::kGunmetal, 6);
    }
}

void BuildMainRotor(ModelBuilder& b) {
    b.Cylinder({}, 0.28f, 0.2f, palette::kGunmetal, 10);
    for (int i = 0; i < kMainBlades; ++i) {
        b.Push({{0, 0, 0}, {0, 360.0f * static_cast<float>(i) / kMainBlades, 0}});
        // The blade spans 0.2 to 5.8 from the axis; its root is buried in the hub of radius 0.28.
        b.Box({{0, 0.05f, kBladeLength * 0.5f + 0.2f}, {0, 0, 4}}, {0.34f, 0.05f, kBladeLength}, palette::kRotor, 0.015f);
        b.Box({{0, 0.06f, kBladeLength + 0.05f}}, {0.35f, 0.05f, 0.12f}, palette::kYellowBand);
        b.Pop();
    }
}

void BuildTailRotor(ModelBuilder& b) {
    b.Cylinder({{0, 0, 0}, kAlongX}, 0.09f, 0.1f, palette::kGunmetal, 8);
    for (int i = 0; i < kTailBlades; ++i) {
        // The 180 degree step suits two blades; another kTailBlades needs another step.
        b.Push({{0, 0, 0}, {180.0f * static_cast<float>(i), 0, 0}});
        b.Box({{0.02f, 0.6f, 0}}, {0.03f, 1.1f, 0.16f}, palette::kRotor, 0.01f);
        b.Pop();
    }
}

// The callback borrows name and fill by reference, so it is valid only during this call.
std::shared_ptr<const engine::Model> Shared(const char* name, void (*fill)(ModelBuilder&)) {
    return engine::ModelCache::Shared(name, [&] {
        ModelBuilder builder;
        fill(builder);
        return builder.Build(name);
    });
}

}  // namespace

std::shared_ptr<const engine::Model> HelicopterBody() { return Shared("helicopter.body", BuildBody); }
std::shared_ptr<const engine::Model> HelicopterMainRotor() { return Shared("helicopter.rotor", BuildMainRotor); }
std::shared_ptr<const engine::Model> HelicopterTailRotor() { return Shared("helicopter.tailrotor", BuildTailRotor); }

}  // namespace models
