// Each prop is an object tree of boxes, cylinders and spheres with named materials; its measures are the
// prop's own, in metres, written where the prop is built.
#include "scenes/CompoundProps.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshRenderer.h"
#include "scenes/CountryModels.h"
#include "scenes/Materials.h"

namespace props {

namespace {

using engine::MeshKind;
using engine::Vec3;
using materials::Material;

// The builders below start here: the root takes the world position and heading, and the pieces
// hang under it in local coordinates, so a prop is laid out as if it stood at the origin.
engine::GameObject& Root(engine::Scene& scene, const char* name, Vec3 at, float yawDegrees) {
    engine::GameObject& root = scene.CreateObject(name);
    root.transform().position(at);
    root.transform().rotation(engine::EulerDegrees(0, yawDegrees, 0));
    return root;
}

// A prop that is one model, shown on its own object at this size.
engine::MeshRenderer& ModelOn(engine::GameObject& object, std::shared_ptr<const engine::Model> model, Vec3 size) {
    auto& shape = object.AddComponent<engine::MeshRenderer>();
    // The builders pass a shared model, so props of one kind differ only in the scale set on the
    // next line.
    shape.model = std::move(model);
    shape.meshScale = size;
    return shape;
}

// One visible part of a prop, placed in the prop's own frame.
engine::MeshRenderer& Piece(engine::GameObject& parent, const std::string& name, Vec3 at, Vec3 size, MeshKind mesh,
                            const Material& material, Vec3 tiltDegrees = Vec3(0)) {
    // Made as a child of the prop, so the position and tilt that follow are relative to its root
    // and turn with its yaw.
    engine::GameObject& piece = parent.scene().CreateObject(name, parent);
    piece.transform().localPosition(at);
    piece.transform().localEulerAngles(tiltDegrees);
    auto& look = piece.AddComponent<engine::MeshRenderer>();
    look.mesh = mesh;
    // The size goes on the mesh, not on the transform, and is given in the piece's own axes before
    // the tilt.
    look.meshScale = size;
    look.color = material.color;
    look.pattern = material.pattern;
    return look;
}

// The solid part of a prop: what bullets stop at and players walk around.
void Solid(engine::GameObject& object, Vec3 centre, Vec3 size) {
    // The collider sits on a child of its own, so its centre comes from that child's position and
    // one prop can hold several. They then share one name, as the watchtower's legs and deck do.
    engine::GameObject& body = object.scene().CreateObject(object.name() + "Collider", object);
    body.transform().localPosition(centre);
    body.AddComponent<engine::BoxCollider>().size = size;
}

// The prop and its solid parts carry the cover tag, so both a search and a ray's hit find it.
void MarkCover(engine::GameObject& object) {
    // Call this after the last Solid: it tags only the children that exist by then.
    object.tag(kCoverTag);
    for (engine::Transform* child : object.transform().children()) {
        // Looks at direct children only, which is where Solid puts its bodies. Visible pieces have
        // no box collider and stay untagged.
        if (child->gameObject().GetComponent<engine::BoxCollider>()) child->gameObject().tag(kCoverTag);
    }
}

}  // namespace

// Two stacked boxes, 1.15 m high together. The length must exceed 0.5 m, since the upper row loses
// 0.25 m at each end: a 4.5 m wall gets a 4 m top row.
engine::GameObject& SandbagWall(engine::Scene& scene, const char* name, Vec3 at, float yawDegrees, float length) {
    constexpr float kHeight = 0.85f, kDepth = 0.75f, kTopHeight = 0.3f, kTopDepth = 0.55f, kEndInset = 0.25f;
    engine::GameObject& wall = Root(scene, name, at, yawDegrees);
    Piece(wall, "Bags", {0, kHeight / 2, 0}, {length, kHeight, kDepth}, MeshKind::Box, materials::Sandbags());
    Piece(wall, "TopBags", {0, kHeight + kTopHeight / 2, 0}, {length - kEndInset * 2, kTopHeight, kTopDepth}, MeshKind::Box,
          materials::Sandbags());
    const float height = kHeight + kTopHeight;
    // One box as deep as the lower row covers both rows, so the step at the top is solid too.
    Solid(wall, {0, height / 2, 0}, {length, height, kDepth});
    MarkCover(wall);
    return wall;
}

// There is no yaw to pass, as a plain cylinder looks much the same from every side.
engine::GameObject& Barrel(engine::Scene& scene, const char* name, Vec3 at, const Material& paint) {
    constexpr float kDiameter = 0.6f, kHeight = 0.9f, kLid = 0.04f;
    engine::GameObject& barrel = Root(scene, name, at, 0);
    Piece(barrel, "Drum", {0, kHeight / 2, 0}, {kDiameter, kHeight, kDiameter}, MeshKind::Cylinder, paint);
    Piece(barrel, "Lid", {0, kHeight + kLid / 2, 0}, {kDiameter * 0.92f, kLid, kDiameter * 0.92f}, MeshKind::Cylinder,
          materials::SteelGrey());
    // The box encloses the round drum, so its corners reach a little past the paint. It ends at
    // 0.9 m, under the thin lid.
    Solid(barrel, {0, kHeight / 2, 0}, {kDiameter, kHeight, kDiameter});
    MarkCover(barrel);
    return barrel;
}

engine::GameObject& Fence(engine::Scene& scene, const char* name, Vec3 from, Vec3 to) {
    constexpr float kPostSpacing = 2.5f, kPostHeight = 1.4f, kPost = 0.12f, kRail = 0.1f, kRailDepth = 0.05f;
    constexpr float kRailHeights[] = {0.45f, 1.1f};
    const Vec3 along = to - from;
    // Length is measured on the ground plane, so a height difference between the ends does not
    // count.
    const float length = std::sqrt(along.x * along.x + along.z * along.z);
    const float yaw = glm::degrees(std::atan2(along.z, along.x));
    // The fence runs along its local X; a yaw turns +X towards -Z in the engine's frame, hence the sign.
    engine::GameObject& fence = Root(scene, name, (from + to) * 0.5f, -yaw);
    // Rounds to the nearest whole number of gaps, then adds the closing post. A 9.5 m fence gives
    // 3.8, so 4 gaps and 5 posts. The minimum of two keeps the division below from being by zero.
    const int posts = std::max(2, static_cast<int>(std::round(length / kPostSpacing)) + 1);
    for (int i = 0; i < posts; ++i) {
        // Spreads the posts from end to end about the middle: 9.5 m with 5 posts runs from -4.75
        // to 4.75 in steps of 2.375 m.
        const float x = -length / 2 + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        Piece(fence, "Post" + std::to_string(i), {x, kPostHeight / 2, 0}, {kPost, kPostHeight, kPost}, MeshKind::Box,
              materials::DarkWood());
    }
    int index = 0;
    for (const float railHeight : kRailHeights) {
        // The rails lie against the posts' local +Z face: half a post plus half a rail puts their
        // centre 0.085 m out.
        Piece(fence, "Rail" + std::to_string(index++), {0, railHeight, kPost / 2 + kRailDepth / 2}, {length, kRail, kRailDepth},
              MeshKind::Box, materials::Planks());
    }
    // One box closes the gaps between the posts as well. The fence blocks the way but does not get
    // the cover tag.
    Solid(fence, {0, kPostHeight / 2, 0}, {length, kPostHeight, kPost});
    return fence;
}

engine::GameObject& Watchtower(engine::Scene& scene, const char* name, Vec3 at, float yawDegrees) {
    constexpr float kSpan = 3.0f, kLeg = 0.25f, kDeck = 5.0f, kDeckThickness = 0.25f, kRail = 1.0f, kRoof = 7.4f;
    constexpr float kPlank = 0.08f, kRoofThickness = 0.12f, kRoofOverhang = 0.5f, kPost = 0.14f;
    engine::GameObject& tower = Root(scene, name, at, yawDegrees);
    // Leg centres are pulled in by half a leg, to 1.375 m, so the outer faces end exactly on the 3
    // m span.
    const float half = kSpan / 2 - kLeg / 2;
    int leg = 0;
    for (const float x : {-half, half}) {
        for (const float z : {-half, half}) {
            const std::string index = std::to_string(leg++);
            Piece(tower, "Leg" + index, {x, kDeck / 2, z}, {kLeg, kDeck, kLeg}, MeshKind::Box, materials::DarkWood());
            // Fills the space from deck to roof: centre at 6.2 m, 2.4 m long.
            Piece(tower, "RoofPost" + index, {x, (kDeck + kRoof) / 2, z}, {kPost, kRoof - kDeck, kPost}, MeshKind::Box,
                  materials::DarkWood());
            // Each leg has its own collider, which leaves the space between them open to walk
            // through.
            Solid(tower, {x, kDeck / 2, z}, {kLeg, kDeck, kLeg});
        }
    }
    // Crossed braces on two sides keep the legs from looking like stilts.
    const float braceLength = std::sqrt(kSpan * kSpan + kDeck * kDeck * 0.36f);
    // The braces climb 0.6 of the deck's height over the full span: 3 m up and 3 m across gives 45
    // degrees and a length of about 4.24 m.
    const float braceTilt = glm::degrees(std::atan2(kDeck * 0.6f, kSpan));
    for (const float z : {-half, half}) {
        for (const float tilt : {braceTilt, -braceTilt}) {
            // Centred at 2.25 m, the pair crosses there and reaches from about 0.75 m to 3.75 m
            // up.
            Piece(tower, "Brace", {0, kDeck * 0.45f, z}, {braceLength, kPlank * 1.5f, kPlank}, MeshKind::Box, materials::Planks(),
                  {0, 0, tilt});
        }
    }
    Piece(tower, "Deck", {0, kDeck, 0}, {kSpan + 0.3f, kDeckThickness, kSpan + 0.3f}, MeshKind::Box, materials::Planks());
    // The deck is solid like the legs; the rails, roof and ladder are only visible.
    Solid(tower, {0, kDeck, 0}, {kSpan + 0.3f, kDeckThickness, kSpan + 0.3f});
    // Rail centres lie 1.6 m out, just inside the deck's own edge at 1.65 m, so the thin rails
    // stand on the planks.
    const float edge = kSpan / 2 + 0.1f;
    Piece(tower, "RailNorth", {0, kDeck + kRail / 2, edge}, {kSpan + 0.3f, kRail, kPlank}, MeshKind::Box, materials::Planks());
    Piece(tower, "RailSouth", {0, kDeck + kRail / 2, -edge}, {kSpan + 0.3f, kRail, kPlank}, MeshKind::Box, materials::Planks());
    Piece(tower, "RailEast", {edge, kDeck + kRail / 2, 0}, {kPlank, kRail, kSpan + 0.3f}, MeshKind::Box, materials::Planks());
    Piece(tower, "RailWest", {-edge, kDeck + kRail / 2, 0}, {kPlank, kRail, kSpan + 0.3f}, MeshKind::Box, materials::Planks());
    Piece(tower, "Roof", {0, kRoof, 0}, {kSpan + kRoofOverhang * 2, kRoofThickness, kSpan + kRoofOverhang * 2}, MeshKind::Box,
          materials::CorrugatedRoof(), {6, 0, 0});
    // The ladder up the south side.
    for (const float x : {-0.3f, 0.3f}) {
        Piece(tower, "LadderRail", {x, kDeck / 2, -edge - 0.15f}, {kPlank, kDeck, kPlank}, MeshKind::Box, materials::DarkWood());
    }
    // Eleven rungs divide the height into twelve steps of about 0.42 m; the ground and the deck
    // serve as the first and last.
    for (int rung = 1; rung < 12; ++rung) {
        Piece(tower, "Rung", {0, kDeck * static_cast<float>(rung) / 12.0f, -edge - 0.15f}, {0.6f, 0.05f, 0.05f}, MeshKind::Box,
              materials::DarkWood());
    }
    return tower;
}

engine::GameObject& Truck(engine::Scene& scene, const char* name, Vec3 at, float yawDegrees) {
    constexpr float kWidth = 2.4f, kLength = 6.6f, kWheel = 1.05f, kWheelWidth = 0.4f, kChassis = 0.45f;
    constexpr float kChassisTop = 1.2f, kCabLength = 1.9f, kCabHeight = 1.5f, kTarpHeight = 1.8f;
    engine::GameObject& truck = Root(scene, name, at, yawDegrees);
    Piece(truck, "Chassis", {0, kChassisTop - kChassis / 2, 0}, {kWidth, kChassis, kLength}, MeshKind::Box, materials::OliveDrab());
    // Puts the cab's front face flush with the chassis front at 3.3 m, which gives a centre at
    // 2.35 m.
    const float cabZ = kLength / 2 - kCabLength / 2;
    Piece(truck, "Cab", {0, kChassisTop + kCabHeight / 2, cabZ}, {kWidth, kCabHeight, kCabLength}, MeshKind::Box,
          materials::OliveDrab());
    // The thin pane is centred 0.01 m in front of the cab, so its face stands clear of the paint
    // instead of flickering in the same plane. The side windows do the same.
    Piece(truck, "Windscreen", {0, kChassisTop + kCabHeight * 0.68f, kLength / 2 + 0.01f}, {kWidth - 0.3f, kCabHeight * 0.45f, 0.04f},
          MeshKind::Box, materials::Glass());
    for (const float side : {-1.0f, 1.0f}) {
        Piece(truck, "SideWindow", {side * (kWidth / 2 + 0.01f), kChassisTop + kCabHeight * 0.68f, cabZ + 0.2f},
              {0.04f, kCabHeight * 0.4f, kCabLength * 0.5f}, MeshKind::Box, materials::Glass());
    }
    Piece(truck, "Bumper", {0, kChassisTop - kChassis - 0.1f, kLength / 2}, {kWidth + 0.1f, 0.25f, 0.2f}, MeshKind::Box,
          materials::SteelGrey());
    // Leaves a 0.15 m gap behind the cab: the bed is 4.55 m long and runs from the tail at -3.3 m
    // to 1.25 m, while the cab starts at 1.4 m.
    const float bedLength = kLength - kCabLength - 0.15f;
    const float bedZ = -kLength / 2 + bedLength / 2;
    Piece(truck, "Tarp", {0, kChassisTop + kTarpHeight / 2, bedZ}, {kWidth + 0.05f, kTarpHeight, bedLength}, MeshKind::Box,
          materials::Canvas());
    Piece(truck, "TarpRoof", {0, kChassisTop + kTarpHeight, bedZ}, {kWidth * 0.92f, 0.35f, bedLength}, MeshKind::Cylinder,
          materials::Canvas(), {90, 0, 0});
    // The axle height equals the wheel's radius, so the tyres just touch the ground.
    const float wheelY = kWheel / 2;
    // One axle in front and two at the rear.
    for (const float z : {kLength / 2 - 1.0f, -kLength / 2 + 1.6f, -kLength / 2 + 0.6f}) {
        for (const float side : {-1.0f, 1.0f}) {
            // A cylinder stands along its Y axis, so the middle size is the tyre's width, and the
            // quarter turn about Z lays the axle across the truck. The outer faces end 0.05 m
            // beyond the chassis.
            Piece(truck, "Wheel", {side * (kWidth / 2 - kWheelWidth / 2 + 0.05f), wheelY, z}, {kWheel, kWheelWidth, kWheel},
                  MeshKind::Cylinder, materials::Tyre(), {0, 0, 90});
        }
    }
    // A single 3 m high box from the ground up, so the space under the chassis and the air above
    // the lower cab are solid too.
    Solid(truck, {0, (kChassisTop + kTarpHeight) / 2, 0}, {kWidth, kChassisTop + kTarpHeight, kLength});
    MarkCover(truck);
    return truck;
}

// Adds no collider: the doorway stays passable and the leaf does not block anyone. The local +Z
// side counts as the inside, so the yaw decides which way the leaf lies.
engine::GameObject& DoorFrame(engine::Scene& scene, const char* name, Vec3 at, float yawDegrees, float width, float height) {
    constexpr float kFrame = 0.14f, kDepth = 0.5f, kLeafThickness = 0.06f;
    engine::GameObject& door = Root(scene, name, at, yawDegrees);
    for (const float side : {-1.0f, 1.0f}) {
        // Each jamb reaches 0.02 m into the opening, covering the wall's edge so that no seam
        // shows. The head does the same from above.
        Piece(door, "Jamb", {side * (width / 2 + kFrame / 2 - 0.02f), height / 2, 0}, {kFrame, height, kDepth}, MeshKind::Box,
              materials::DarkWood());
    }
    Piece(door, "Head", {0, height + kFrame / 2 - 0.02f, 0}, {width + kFrame * 2, kFrame, kDepth}, MeshKind::Box, materials::DarkWood());
    // The leaf swung inwards flat against the wall, so the doorway stays open.
    Piece(door, "Leaf", {-width / 2 - width * 0.45f, height * 0.48f, kDepth / 2 + kLeafThickness / 2 + 0.02f},
          {width * 0.9f, height * 0.96f, kLeafThickness}, MeshKind::Box, materials::Planks());
    return door;
}

// No hole is cut: the boxes run right through the wall and show on both faces, and the wall's own
// collider stays whole.
engine::GameObject& Window(engine::Scene& scene, const char* name, Vec3 at, float yawDegrees, float wallThickness) {
    constexpr float kWidth = 1.3f, kHeight = 1.0f, kFrame = 0.1f, kProud = 0.04f;
    engine::GameObject& window = Root(scene, name, at, yawDegrees);
    // Stands 0.04 m proud of each face; a 0.3 m wall gives a frame 0.38 m deep.
    const float depth = wallThickness + kProud * 2;
    // Slightly shallower than the frame, which sets the glass back 0.01 m on each side.
    Piece(window, "Glass", {0, 0, 0}, {kWidth, kHeight, depth - 0.02f}, MeshKind::Box, materials::Glass());
    Piece(window, "FrameTop", {0, kHeight / 2 + kFrame / 2, 0}, {kWidth + kFrame * 2, kFrame, depth}, MeshKind::Box,
          materials::DarkWood());
    Piece(window, "Sill", {0, -kHeight / 2 - kFrame / 2, 0}, {kWidth + kFrame * 3, kFrame, depth + 0.1f}, MeshKind::Box,
          materials::Concrete());
    for (const float side : {-1.0f, 1.0f}) {
        Piece(window, "FrameSide", {side * (kWidth / 2 + kFrame / 2), 0, 0}, {kFrame, kHeight, depth}, MeshKind::Box,
              materials::DarkWood());
    }
    // Deeper than both glass and frame, so the bar shows in front of the pane on either side.
    Piece(window, "Mullion", {0, 0, 0}, {kFrame * 0.5f, kHeight, depth + 0.01f}, MeshKind::Box, materials::DarkWood());
    return window;
}

engine::GameObject& Tree(engine::Scene& scene, const char* name, Vec3 at, float height) {
    engine::GameObject& tree = Root(scene, name, at, 0);
    // The model's measures are shares of the tree's height, so one uniform scale does it: at 10 m
    // the trunk is 4.5 m long. A tree has no collider.
    ModelOn(tree, TreeModel(), Vec3(height));
    return tree;
}

engine::GameObject& Hill(engine::Scene& scene, const char* name, Vec3 at, Vec3 size) {
    engine::GameObject& hill = Root(scene, name, at, 0);
    // The model's summit is one unit above its base, so the size's Y is the height in metres; its
    // rim continues below the ground and hides the join with the plain. Hills cast no shadow and
    // have no collider.
    ModelOn(hill, HillModel(), size).castShadows = false;
    return hill;
}

}  // namespace props
