// The six firearms of the catalogue, each from the shapes that make it read at a glance: the pistol's
// slide and slanted grip, the pump gun's long barrel and fore-end, the compact gun's drum sight and curved
// magazine, the wooden rifle's banana magazine, the black carbine's rail and post sight, the scoped rifle.
#include "models/Palette.h"
#include "models/WeaponParts.h"

namespace models {
namespace {

using engine::Place;
using engine::Vec2;
using engine::Vec3;
using engine::kAlongX;
using engine::kAlongZ;

// A pistol grip slanting back under the receiver, from its top at z to its foot.
void PistolGrip(engine::ModelBuilder& b, float z, float length, const engine::Material& material) {
    // Points are (z, height). The foot lies 0.028 behind the top whatever the length, so a shorter
    // grip leans more; over a length of 0.1 the slant is about 16 degrees.
    const Vec2 outline[] = {{z + 0.012f, 0.0f}, {z - 0.022f, 0.0f}, {z - 0.05f, -length}, {z - 0.016f, -length}};
    b.Extrude({}, outline, 0.03f, material);
}

// A trigger guard loop and the trigger inside it, in front of a grip whose top front is at z.
void TriggerGuard(engine::ModelBuilder& b, float z, float top, const engine::Material& material) {
    // The loop has no bar at the rear. This lower one starts 0.004 behind z, which is inside a
    // PistolGrip of the usual length placed at the same z, so the grip closes the loop.
    b.Beam({0, top - 0.036f, z - 0.004f}, {0, top - 0.036f, z + 0.05f}, {0.008f, 0.005f}, material);
    b.Beam({0, top, z + 0.05f}, {0, top - 0.036f, z + 0.052f}, {0.008f, 0.005f}, material);
    // The trigger ends 0.026 below the top and the lower bar lies at 0.036, so it hangs free in
    // the loop.
    b.Beam({0, top - 0.004f, z + 0.018f}, {0, top - 0.026f, z + 0.012f}, {0.005f, 0.004f}, material);
}

}  // namespace

// Frame, slide and magazine go to three builders, so neither the slide nor the magazine becomes
// part of the body's shape. All three are laid out in the same coordinates: moving a part here
// means checking its neighbours in the other builders too. The other guns below that take
// WeaponParts are split the same way.
void BuildM1911(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    const Vec2 frame[] = {{-0.062f, 0.0f}, {0.13f, 0.0f}, {0.13f, -0.014f}, {0.0f, -0.014f},
                          {-0.026f, -0.12f}, {-0.08f, -0.12f}, {-0.064f, -0.014f}};
    b.Extrude({}, frame, 0.028f, palette::kBlued);
    const Vec2 panels[] = {{-0.006f, -0.022f}, {-0.027f, -0.11f}, {-0.074f, -0.11f}, {-0.06f, -0.022f}};
    // Wider than the 0.028 frame, so the wood stands out 0.0025 on each side instead of vanishing
    // inside it.
    b.Extrude({}, panels, 0.033f, palette::kDarkWood);
    TriggerGuard(b, 0.0f, -0.014f, palette::kBlued);
    b.Box({{0, 0.008f, -0.066f}, {-20, 0, 0}}, {0.01f, 0.018f, 0.01f}, palette::kGunmetal, 0.002f);
    // The slide rides on top: its body, serrations, port and sights, and the barrel's bushing at the front.
    engine::ModelBuilder& s = parts.moving;
    s.Box({{0, 0.018f, 0.042f}}, {0.028f, 0.033f, 0.206f}, palette::kBlued, 0.005f);
    // Five ribs from z -0.05 to -0.022, each 0.001 proud of the slide's sides.
    for (int i = 0; i < 5; ++i) {
        const float z = -0.05f + 0.007f * static_cast<float>(i);
        s.Box({{0, 0.02f, z}}, {0.03f, 0.026f, 0.002f}, palette::kGunmetal);
    }
    // The port is a dark block, not a hole: its outer face at x 0.015 lies just outside the
    // slide's side at 0.014.
    s.Box({{0.011f, 0.026f, 0.03f}}, {0.008f, 0.012f, 0.035f}, palette::kPolymer);
    s.Box({{0, 0.038f, -0.052f}}, {0.018f, 0.008f, 0.008f}, palette::kGunmetal);
    s.Box({{0, 0.037f, 0.136f}}, {0.004f, 0.007f, 0.006f}, palette::kGunmetal);
    s.Cylinder({{0, 0.016f, 0.145f}, kAlongZ}, 0.009f, 0.01f, palette::kGunmetal);
    // The dark bore reaches z 0.153 and the bushing 0.15; ending any further back it would be
    // hidden inside.
    s.Cylinder({{0, 0.016f, 0.148f}, kAlongZ}, 0.005f, 0.01f, palette::kPolymer);
    // The magazine's base shows under the grip.
    parts.magazine.Box({{0, -0.124f, -0.054f}, {-12, 0, 0}}, {0.026f, 0.01f, 0.05f}, palette::kGunmetal, 0.002f);
    // At 0.02 wide this part stays inside the 0.028 frame, and its tilt roughly follows the grip.
    parts.magazine.Box({{0, -0.09f, -0.047f}, {-12, 0, 0}}, {0.02f, 0.06f, 0.034f}, palette::kGunmetal);
}

void BuildShotgun(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    b.Box({{0, 0.022f, 0.07f}}, {0.044f, 0.058f, 0.2f}, palette::kGunmetal, 0.006f);
    b.Cylinder({{0, 0.038f, 0.47f}, kAlongZ}, 0.011f, 0.62f, palette::kBlued);
    b.Cylinder({{0, 0.012f, 0.42f}, kAlongZ}, 0.011f, 0.52f, palette::kGunmetal);
    b.Box({{0, 0.024f, 0.7f}}, {0.012f, 0.034f, 0.016f}, palette::kGunmetal, 0.003f);
    b.Ellipsoid({{0, 0.052f, 0.77f}}, Vec3(0.0035f), palette::kBrass, 8, 4);
    // The stock starts at z -0.03, exactly where the receiver box ends (0.07 - 0.1), so the two
    // must be moved together.
    const Vec2 stock[] = {{-0.03f, 0.048f}, {-0.03f, -0.004f}, {-0.08f, -0.062f}, {-0.38f, -0.105f},
                          {-0.405f, -0.105f}, {-0.405f, 0.028f}, {-0.37f, 0.036f}, {-0.11f, 0.036f}};
    b.Extrude({}, stock, 0.042f, palette::kWood);
    b.Box({{0, -0.03f, -0.404f}}, {0.044f, 0.14f, 0.008f}, palette::kPolymer);
    TriggerGuard(b, 0.0f, -0.006f, palette::kGunmetal);
    // The fore-end racks along the magazine tube; its grooves give the hand a hold.
    engine::ModelBuilder& pump = parts.moving;
    // The rear edge at z 0.245 leaves 0.075 of bare tube up to the receiver's front at 0.17; a
    // longer stroke would run into it.
    pump.Box({{0, 0.012f, 0.34f}}, {0.05f, 0.046f, 0.19f}, palette::kWood, 0.012f);
    // Dark strips from z 0.27 to 0.41 that stand 0.001 out of the wood's sides rather than cuts
    // into it.
    for (int i = 0; i < 6; ++i) {
        pump.Box({{0, 0.012f, 0.27f + 0.028f * static_cast<float>(i)}}, {0.052f, 0.04f, 0.006f}, palette::kDarkWood, 0.004f);
    }
    // A shell pushed up into the loading port.
    parts.magazine.Cylinder({{0, -0.012f, 0.08f}, kAlongZ}, 0.0105f, 0.06f, palette::kShellRed);
    // The brass overlaps the red case by 0.001 and is slightly wider, which forms the rim.
    parts.magazine.Cylinder({{0, -0.012f, 0.045f}, kAlongZ}, 0.011f, 0.012f, palette::kBrass);
}

void BuildMp5(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    b.Box({{0, 0.032f, 0.08f}}, {0.042f, 0.052f, 0.3f}, palette::kPolymer, 0.014f);
    b.Cylinder({{0, 0.05f, 0.16f}, kAlongZ}, 0.009f, 0.16f, palette::kGunmetal);
    b.Box({{0, 0.012f, 0.19f}}, {0.048f, 0.042f, 0.11f}, palette::kPolymer, 0.014f);
    b.Cylinder({{0, 0.036f, 0.28f}, kAlongZ}, 0.01f, 0.09f, palette::kGunmetal);
    b.Cylinder({{0, 0.036f, 0.32f}, kAlongZ}, 0.013f, 0.025f, palette::kGunmetal);
    // The hooded front post and the drum of the rear sight.
    b.Cylinder({{0, 0.075f, 0.235f}, kAlongZ}, 0.012f, 0.02f, palette::kGunmetal);
    b.Box({{0, 0.062f, 0.235f}}, {0.01f, 0.02f, 0.014f}, palette::kGunmetal);
    b.Cylinder({{0, 0.07f, -0.04f}, kAlongX}, 0.012f, 0.026f, palette::kGunmetal);
    b.Box({{0, 0.06f, -0.04f}}, {0.02f, 0.016f, 0.02f}, palette::kGunmetal);
    PistolGrip(b, 0.0f, 0.1f, palette::kPolymer);
    TriggerGuard(b, 0.0f, 0.005f, palette::kPolymer);
    // The sliding stock: two struts and a butt plate.
    for (const float x : {-0.016f, 0.016f}) b.Bar({x, 0.035f, -0.06f}, {x, 0.03f, -0.27f}, 0.004f, palette::kGunmetal);
    // The plate spans z -0.282 to -0.268, so the struts, which end at -0.27, are sunk into it.
    b.Box({{0, 0.01f, -0.275f}}, {0.044f, 0.09f, 0.014f}, palette::kPolymer, 0.004f);
    // Two straight stretches make the curve: the front edge goes 0.012 forward over the first
    // 0.088 down, then 0.016 over the next 0.07. The top at 0.008 reaches into the body, whose
    // underside is at 0.006.
    const Vec2 magazine[] = {{0.05f, 0.008f}, {0.088f, 0.008f}, {0.1f, -0.08f}, {0.116f, -0.15f}, {0.082f, -0.152f},
                             {0.068f, -0.08f}};
    parts.magazine.Extrude({}, magazine, 0.022f, palette::kGunmetal);
    // The handle is on the left, at negative x.
    parts.moving.Box({{-0.026f, 0.05f, 0.21f}}, {0.02f, 0.008f, 0.012f}, palette::kGunmetal, 0.002f);
}

void BuildAk47(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    b.Box({{0, 0.026f, 0.05f}}, {0.044f, 0.054f, 0.28f}, palette::kGunmetal, 0.004f);
    b.Box({{0, 0.055f, 0.05f}}, {0.038f, 0.012f, 0.26f}, palette::kBlued, 0.005f);
    b.Cylinder({{0, 0.03f, 0.36f}, kAlongZ}, 0.009f, 0.34f, palette::kBlued);
    b.Cylinder({{0, 0.03f, 0.53f}, kAlongZ}, 0.012f, 0.04f, palette::kGunmetal);
    b.Cylinder({{0, 0.058f, 0.3f}, kAlongZ}, 0.009f, 0.22f, palette::kBlued);
    b.Box({{0, 0.06f, 0.25f}}, {0.032f, 0.024f, 0.17f}, palette::kWood, 0.008f);
    b.Box({{0, 0.022f, 0.26f}}, {0.052f, 0.042f, 0.19f}, palette::kWood, 0.012f);
    b.Box({{0, 0.06f, 0.47f}}, {0.006f, 0.04f, 0.008f}, palette::kBlued);
    b.Box({{0, 0.042f, 0.47f}}, {0.022f, 0.014f, 0.024f}, palette::kBlued, 0.003f);
    b.Box({{0, 0.068f, 0.18f}}, {0.024f, 0.016f, 0.04f}, palette::kBlued, 0.003f);
    PistolGrip(b, 0.0f, 0.1f, palette::kDarkWood);
    TriggerGuard(b, 0.0f, 0.0f, palette::kBlued);
    // The front edge lies 0.005 inside the receiver, which ends at z -0.09, so no gap shows at the
    // joint. BuildAk47Distant repeats this outline and the magazine's point for point; a change
    // here belongs there as well.
    const Vec2 stock[] = {{-0.085f, 0.048f}, {-0.085f, 0.0f}, {-0.36f, -0.075f}, {-0.375f, -0.075f},
                          {-0.375f, 0.04f}, {-0.12f, 0.052f}};
    b.Extrude({}, stock, 0.042f, palette::kWood);
    // The curved magazine, in the colour of its resin.
    const Vec2 magazine[] = {{0.06f, 0.0f}, {0.12f, 0.0f}, {0.145f, -0.09f}, {0.19f, -0.17f}, {0.145f, -0.19f},
                             {0.102f, -0.1f}};
    parts.magazine.Extrude({}, magazine, 0.026f, palette::kBakelite);
    // On the right side, from x 0.019 to 0.041, so its inner end is sunk into the receiver's side
    // at 0.022.
    parts.moving.Box({{0.03f, 0.036f, 0.14f}}, {0.022f, 0.012f, 0.016f}, palette::kBlued, 0.003f);
}

// The same rifle in far fewer shapes and in a single builder, so its magazine cannot move apart
// from the rest. Trigger guard, charging handle and bevels are left out; grip, stock and magazine
// keep their full outlines, as these give the rifle its silhouette.
void BuildAk47Distant(engine::ModelBuilder& b, Detail detail) {
    // One box stands in for both the receiver and the cover on top of it.
    b.Box({{0, 0.028f, 0.05f}}, {0.044f, 0.06f, 0.28f}, palette::kGunmetal);
    // Barrel and muzzle in one. Full and Middle both get five sides, only Far gets four.
    b.Cylinder({{0, 0.03f, 0.38f}, kAlongZ}, 0.01f, 0.36f, palette::kBlued, detail == Detail::Far ? 4 : 5);
    // Covers the height of the upper and lower wooden handguards together.
    b.Box({{0, 0.038f, 0.26f}}, {0.05f, 0.06f, 0.19f}, palette::kWood);
    // The front sight is under a pixel wide once the soldier is not close.
    if (detail == Detail::Full) b.Box({{0, 0.06f, 0.47f}}, {0.008f, 0.04f, 0.01f}, palette::kBlued);
    PistolGrip(b, 0.0f, 0.1f, palette::kDarkWood);
    const Vec2 stock[] = {{-0.085f, 0.048f}, {-0.085f, 0.0f}, {-0.36f, -0.075f}, {-0.375f, -0.075f},
                          {-0.375f, 0.04f}, {-0.12f, 0.052f}};
    b.Extrude({}, stock, 0.042f, palette::kWood);
    const Vec2 magazine[] = {{0.06f, 0.0f}, {0.12f, 0.0f}, {0.145f, -0.09f}, {0.19f, -0.17f}, {0.145f, -0.19f},
                             {0.102f, -0.1f}};
    b.Extrude({}, magazine, 0.026f, palette::kBakelite);
}

void BuildM4(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    b.Box({{0, 0.036f, 0.05f}}, {0.04f, 0.044f, 0.2f}, palette::kPolymer, 0.004f);
    // The lower receiver's top at 0.02 overlaps the upper's underside at 0.014. Its own underside
    // at -0.01 is the height given to the trigger guard and the magazine's top, so the three
    // belong together.
    b.Box({{0, 0.005f, 0.035f}}, {0.036f, 0.03f, 0.14f}, palette::kGunmetal, 0.004f);
    // The flat top's rail with a folding rear sight.
    b.Box({{0, 0.064f, 0.05f}}, {0.022f, 0.012f, 0.2f}, palette::kGunmetal, 0.002f);
    // Ten slats from z -0.035 to 0.136 stay within the rail, which runs from -0.05 to 0.15, and
    // sink 0.001 into it.
    for (int i = 0; i < 10; ++i) {
        b.Box({{0, 0.071f, -0.035f + 0.019f * static_cast<float>(i)}}, {0.024f, 0.004f, 0.008f}, palette::kPolymer);
    }
    b.Box({{0, 0.08f, -0.03f}}, {0.02f, 0.022f, 0.012f}, palette::kPolymer, 0.003f);
    b.Cylinder({{0, 0.036f, 0.26f}, kAlongZ}, 0.024f, 0.22f, palette::kPolymer, 10);
    b.Box({{0, 0.062f, 0.26f}}, {0.02f, 0.01f, 0.22f}, palette::kGunmetal);
    const Vec2 post[] = {{-0.016f, 0.036f}, {0.016f, 0.036f}, {0.006f, 0.1f}, {-0.002f, 0.1f}};
    // Unlike the other outlines of this gun, this one is drawn around 0 and moved by its place:
    // the foot runs from z 0.374 to 0.406.
    b.Extrude({{0, 0, 0.39f}}, post, 0.012f, palette::kGunmetal);
    b.Cylinder({{0, 0.036f, 0.44f}, kAlongZ}, 0.008f, 0.12f, palette::kGunmetal);
    b.Cylinder({{0, 0.036f, 0.51f}, kAlongZ}, 0.011f, 0.04f, palette::kPolymer);
    PistolGrip(b, 0.0f, 0.095f, palette::kPolymer);
    TriggerGuard(b, 0.0f, -0.01f, palette::kPolymer);
    b.Cylinder({{0, 0.034f, -0.16f}, kAlongZ}, 0.014f, 0.2f, palette::kGunmetal);
    // The tube above ends at z -0.26, so its last 0.09 lies within the stock's length.
    const Vec2 stock[] = {{-0.17f, 0.054f}, {-0.29f, 0.064f}, {-0.3f, -0.055f}, {-0.265f, -0.055f}, {-0.17f, 0.012f}};
    b.Extrude({}, stock, 0.042f, palette::kPolymer);
    const Vec2 magazine[] = {{0.05f, -0.01f}, {0.098f, -0.01f}, {0.112f, -0.155f}, {0.068f, -0.16f}};
    parts.magazine.Extrude({}, magazine, 0.024f, palette::kGunmetal);
    // Wider than the 0.022 rail, so it shows 0.009 on either side.
    parts.moving.Box({{0, 0.062f, -0.056f}}, {0.04f, 0.008f, 0.014f}, palette::kGunmetal, 0.002f);
}

void BuildSniper(const WeaponParts& parts) {
    engine::ModelBuilder& b = parts.body;
    // The grip is part of this outline, in the two points at height -0.1, which is why PistolGrip
    // is not called here.
    const Vec2 stock[] = {{0.36f, 0.02f}, {0.36f, -0.018f}, {0.06f, -0.032f}, {0.025f, -0.022f}, {-0.005f, -0.1f},
                          {-0.05f, -0.1f}, {-0.09f, -0.04f}, {-0.42f, -0.1f}, {-0.44f, -0.1f}, {-0.44f, 0.04f},
                          {-0.12f, 0.032f}, {-0.06f, 0.022f}};
    b.Extrude({}, stock, 0.05f, palette::kOlivePolymer);
    b.Box({{0, -0.03f, -0.44f}}, {0.052f, 0.15f, 0.012f}, palette::kPolymer, 0.004f);
    b.Cylinder({{0, 0.036f, 0.03f}, kAlongZ}, 0.019f, 0.2f, palette::kGunmetal);
    // Lathe points are (radius, distance along the axis). Starting and ending at radius 0 closes
    // both ends; between them the barrel narrows from 0.016 to 0.011.
    const Vec2 barrel[] = {{0.0f, 0.0f}, {0.016f, 0.0f}, {0.011f, 0.6f}, {0.0f, 0.6f}};
    b.Lathe({{0, 0.036f, 0.13f}, kAlongZ}, barrel, palette::kBlued);
    b.Box({{0, 0.036f, 0.75f}}, {0.03f, 0.022f, 0.05f}, palette::kGunmetal, 0.004f);
    TriggerGuard(b, 0.0f, -0.018f, palette::kPolymer);
    // The scope: eyepiece, tube and objective bell, with glass at both ends, on two rings.
    const Vec2 scope[] = {{0.0f, -0.09f}, {0.021f, -0.09f}, {0.022f, -0.04f}, {0.014f, -0.025f}, {0.014f, 0.12f},
                          {0.027f, 0.16f}, {0.027f, 0.21f}, {0.0f, 0.21f}};
    b.Lathe({{0, 0.092f, 0}, kAlongZ}, scope, palette::kPolymer, 16);
    // The scope's profile is closed at both ends, so each glass disc stands 0.0015 outside its
    // end; flush or further in, it would not be seen.
    b.Cylinder({{0, 0.092f, -0.0905f}, kAlongZ}, 0.017f, 0.002f, palette::kGlass, 16);
    b.Cylinder({{0, 0.092f, 0.2105f}, kAlongZ}, 0.023f, 0.002f, palette::kGlass, 16);
    b.Cylinder({{0, 0.112f, 0.05f}}, 0.008f, 0.014f, palette::kGunmetal);
    b.Cylinder({{0.02f, 0.092f, 0.05f}, kAlongX}, 0.008f, 0.014f, palette::kGunmetal);
    // Each ring runs from height 0.047 to 0.081, overlapping the receiver's top at 0.055 and the
    // tube's underside at 0.078.
    for (const float z : {-0.02f, 0.1f}) b.Box({{0, 0.064f, z}}, {0.022f, 0.034f, 0.014f}, palette::kGunmetal, 0.003f);
    // The bipod folded along the fore-end.
    for (const float x : {-0.014f, 0.014f}) b.Bar({x, -0.03f, 0.32f}, {x, -0.036f, 0.12f}, 0.004f, palette::kGunmetal);
    parts.magazine.Box({{0, -0.035f, 0.07f}}, {0.03f, 0.045f, 0.07f}, palette::kGunmetal, 0.003f);
    // The bolt's handle and knob on the right.
    parts.moving.Bar({0.012f, 0.036f, -0.03f}, {0.05f, 0.028f, -0.035f}, 0.004f, palette::kGunmetal);
    // Centred 0.004 beyond the handle's end with a radius of 0.008, so the knob encloses that end.
    parts.moving.Ellipsoid({{0.054f, 0.027f, -0.035f}}, Vec3(0.008f), palette::kGunmetal, 8, 4);
    // Shares the receiver's axis height of 0.036, and its front meets the receiver's rear at z
    // -0.07.
    parts.moving.Cylinder({{0, 0.036f, -0.09f}, kAlongZ}, 0.014f, 0.04f, palette::kBlued);
}

// Lies along z with its middle at the origin.
void BuildCartridgeCase(engine::ModelBuilder& builder) {
    builder.Cylinder({{}, kAlongZ}, 0.0045f, 0.022f, palette::kBrass, 8);
}

// The brass base is at the rear, towards negative z, and overlaps the red case by 0.001. Together
// they run from z -0.03 to 0.031, so the shell is all but centred on the origin.
void BuildShotgunShell(engine::ModelBuilder& builder) {
    builder.Cylinder({{0, 0, 0.006f}, kAlongZ}, 0.0105f, 0.05f, palette::kShellRed, 8);
    builder.Cylinder({{0, 0, -0.024f}, kAlongZ}, 0.011f, 0.012f, palette::kBrass, 8);
}

}  // namespace models
