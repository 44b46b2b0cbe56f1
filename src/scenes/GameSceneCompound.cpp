// The level's compound: an outdoor yard with walls, two buildings with doorways, crates, cover and ramps.
#include <string>

#include "level/EdgeClimbTriggerActivate.h"
#include "level/Rotater.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/ClimbableEdge.h"
#include "platform/fpskit/KitRigs.h"
#include "scenes/GameSceneParts.h"
#include "scenes/TiledGround.h"

namespace gamescene {

namespace {

// Half the distance between the centre lines of opposite outer walls. The walls are 1 thick, so
// the open yard ends at 49.5 on each side. Ground and walls follow this value; houses, crates,
// cover and start points are placed by fixed coordinates and do not.
constexpr float kYardHalf = 50;
constexpr float kWallHeight = 4;
// The ground's tiles: one repeat of the earth's picture across, small enough that only the tiles near the
// soldiers pay for their shadows.
constexpr float kGroundTileMetres = 16;
constexpr engine::Color kGround{0.42f, 0.45f, 0.33f, 1};
constexpr engine::Color kWall{0.62f, 0.58f, 0.5f, 1};
constexpr engine::Color kBuilding{0.55f, 0.5f, 0.44f, 1};
constexpr engine::Color kCrate{0.55f, 0.4f, 0.22f, 1};
constexpr engine::Color kCover{0.4f, 0.42f, 0.4f, 1};

// A building of four walls and a roof, with a doorway in its south wall.
void BuildHouse(engine::Scene& scene, const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
    // The centre given is the middle of the floor, not of the volume, because each part is lifted
    // by its own height. The size is measured between the walls' centre lines, so the 0.4 thick
    // walls reach 0.2 beyond it.
    const float half = size.x / 2, depth = size.z / 2, height = size.y;
    const float door = 2.0f;
    // The south wall is what remains on either side of the door, so size.x must be greater than 2.
    // For the barracks, 14 wide, each piece is 6: the left one spans -7 to -1 and the right one 1
    // to 7.
    const float side = (size.x - door) / 2;
    fpskit::BuildBlock(scene, (name + "WallNorth").c_str(), centre + engine::Vec3(0, height / 2, depth), {size.x, height, 0.4f}, kBuilding);
    fpskit::BuildBlock(scene, (name + "WallEast").c_str(), centre + engine::Vec3(half, height / 2, 0), {0.4f, height, size.z}, kBuilding);
    fpskit::BuildBlock(scene, (name + "WallWest").c_str(), centre + engine::Vec3(-half, height / 2, 0), {0.4f, height, size.z}, kBuilding);
    fpskit::BuildBlock(scene, (name + "WallSouthLeft").c_str(), centre + engine::Vec3(-half + side / 2, height / 2, -depth),
                       {side, height, 0.4f}, kBuilding);
    fpskit::BuildBlock(scene, (name + "WallSouthRight").c_str(), centre + engine::Vec3(half - side / 2, height / 2, -depth),
                       {side, height, 0.4f}, kBuilding);
    // Fills the top 0.8 of the doorway, flush with the wall tops. A house 3.5 high keeps an
    // opening of 2.7, and the guardhouse, 3 high, one of 2.2.
    fpskit::BuildBlock(scene, (name + "Lintel").c_str(), centre + engine::Vec3(0, height - 0.4f, -depth), {door, 0.8f, 0.4f}, kBuilding);
    fpskit::BuildBlock(scene, (name + "Roof").c_str(), centre + engine::Vec3(0, height + 0.1f, 0), {size.x + 0.6f, 0.2f, size.z + 0.6f},
                       {0.35f, 0.3f, 0.28f, 1});
}

// The centre is the middle of the tilted slab, so its height has to be chosen together with the
// rise.
void BuildRamp(engine::Scene& scene, const char* name, engine::Vec3 centre, float length, float rise, float yaw) {
    engine::GameObject& ramp = fpskit::BuildBlock(scene, name, centre, {3, 0.3f, length}, kCover);
    // Rise and length only set the tilt here: 2 over 8.3 gives about 13.5 degrees. The length runs
    // along the slab itself, so the real climb is a little less than the rise, about 1.94 in that
    // case.
    const float pitch = -glm::degrees(std::atan2(rise, length));
    ramp.transform().rotation(engine::EulerDegrees(pitch, yaw, 0));
}

}  // namespace

void BuildCompound(engine::Scene& scene) {
    // Reaches 10 past the centre line of each wall, so the walls stand on ground on both sides.
    scenes::BuildTiledGround(scene, "Ground", {0, -0.5f, 0}, {kYardHalf * 2 + 20, 1, kYardHalf * 2 + 20}, kGroundTileMetres, kGround);

    fpskit::BuildBlock(scene, "WallNorth", {0, kWallHeight / 2, kYardHalf}, {kYardHalf * 2, kWallHeight, 1}, kWall);
    fpskit::BuildBlock(scene, "WallSouth", {0, kWallHeight / 2, -kYardHalf}, {kYardHalf * 2, kWallHeight, 1}, kWall);
    fpskit::BuildBlock(scene, "WallEast", {kYardHalf, kWallHeight / 2, 0}, {1, kWallHeight, kYardHalf * 2}, kWall);
    fpskit::BuildBlock(scene, "WallWest", {-kYardHalf, kWallHeight / 2, 0}, {1, kWallHeight, kYardHalf * 2}, kWall);

    BuildHouse(scene, "Barracks", {-28, 0, 28}, {14, 3.5f, 10});
    BuildHouse(scene, "Depot", {28, 0, -28}, {12, 3.5f, 12});
    BuildHouse(scene, "Guardhouse", {30, 0, 30}, {8, 3, 8});

    // A crate is 1.2 high, so 0.6 rests it on the ground and 1.8 stacks it on another. The third
    // one lies across the first two.
    const engine::Vec3 crates[] = {{-6, 0.6f, 4}, {-7.4f, 0.6f, 4.2f}, {-6.6f, 1.8f, 4.1f}, {12, 0.6f, -8}, {-18, 0.6f, -16},
                                   {6, 0.6f, 20}, {20, 0.6f, 6}, {-30, 0.6f, -4}};
    int index = 0;
    for (const engine::Vec3& at : crates) {
        fpskit::BuildBlock(scene, ("Crate" + std::to_string(index++)).c_str(), at, {1.2f, 1.2f, 1.2f}, kCrate);
    }
    fpskit::BuildBlock(scene, "CoverNorth", {0, 0.6f, 14}, {6, 1.2f, 0.6f}, kCover);
    fpskit::BuildBlock(scene, "CoverSouth", {0, 0.6f, -14}, {6, 1.2f, 0.6f}, kCover);
    fpskit::BuildBlock(scene, "CoverEast", {14, 0.6f, 0}, {0.6f, 1.2f, 6}, kCover);
    fpskit::BuildBlock(scene, "CoverWest", {-14, 0.6f, 0}, {0.6f, 1.2f, 6}, kCover);

    // A raised platform reached by a ramp, and a low ledge on its far side to climb up by jumping.
    fpskit::BuildBlock(scene, "Platform", {-10, 1, -34}, {10, 2, 8}, kWall);
    BuildRamp(scene, "RampPlatform", {-10, 1, -26}, 8.3f, 2, 0);
    // Its top is at 0.7 and it ends at x = -4, one metre short of the platform's edge at x = -5.
    // The two trigger boxes below are placed by these numbers, so they must move along with it.
    fpskit::BuildBlock(scene, "Ledge", {-2, 0.35f, -34}, {4, 0.7f, 6}, kCover);
    BuildRamp(scene, "RampDepot", {28, 1.9f, -20.5f}, 4, 3.5f, 180);

    // Walking onto the ledge switches on the climbing trigger at the platform's edge.
    engine::GameObject& climb = scene.CreateObject("EdgeClimbTrigger");
    climb.transform().position({-5, 1.2f, -34});
    auto& climbBox = climb.AddComponent<engine::BoxCollider>();
    climbBox.isTrigger = true;
    climbBox.size = {1, 2.4f, 6};
    // Only the collider starts switched off, not its object. It stays so until the step trigger
    // below turns it on through the pointer it is given.
    climbBox.enabled(false);
    // On top of the platform, just past its edge.
    climb.AddComponent<fpskit::ClimbableEdge>().landing = {-6.2f, 2.1f, -34};
    engine::GameObject& step = scene.CreateObject("EdgeClimbTriggerActivate");
    step.transform().position({-2, 1.2f, -34});
    auto& stepBox = step.AddComponent<engine::BoxCollider>();
    stepBox.isTrigger = true;
    // Covers the ledge's 4 by 6 footprint and starts right at its top, from 0.7 to 1.7, so someone
    // standing on the ground beside it is below the box.
    stepBox.size = {4, 1, 6};
    step.AddComponent<EdgeClimbTriggerActivate>().triggerToActivate = &climbBox;

    // The radar dish on the barracks roof turns all the time.
    engine::GameObject& dish = fpskit::BuildBlock(scene, "RadarDish", {-28, 4.6f, 28}, {2.4f, 0.2f, 0.6f}, {0.7f, 0.72f, 0.75f, 1});
    dish.AddComponent<Rotater>();

    engine::GameObject& sun = scene.CreateObject("Sun");
    sun.transform().eulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>();
    scene.CreateObject("Environment").AddComponent<engine::Environment>();
}

// The points are children of one holder that stays at the origin, so their positions are the
// yard's own coordinates. Nothing here checks them against the blocks, so a new place must be
// picked clear of walls, crates and houses.
std::vector<engine::Ref<engine::GameObject>> BuildStartPoints(engine::Scene& scene) {
    // Ten points spread over the yard, each facing its centre.
    const engine::Vec3 places[] = {{0, 0.1f, -30}, {-20, 0.1f, -20}, {20, 0.1f, -12}, {-36, 0.1f, 10}, {36, 0.1f, 10},
                                   {0, 0.1f, 30},  {-12, 0.1f, 36},  {12, 0.1f, 36},  {-24, 0.1f, -36}, {40, 0.1f, -40}};
    engine::GameObject& holder = scene.CreateObject("playerPoints");
    std::vector<engine::Ref<engine::GameObject>> points;
    int index = 0;
    for (const engine::Vec3& at : places) {
        engine::GameObject& point = scene.CreateObject("PlayerPoint" + std::to_string(index++), holder);
        point.transform().position(at);
        // The direction to the centre is the negated position. X comes first because yaw is
        // measured from +z: the point at (-20, -20) gets 45 degrees and the one at (0, -30) gets
        // 0. Height is left out, so the points stay upright.
        point.transform().rotation(engine::EulerDegrees(0, glm::degrees(std::atan2(-at.x, -at.z)), 0));
        points.emplace_back(&point);
    }
    return points;
}

}  // namespace gamescene
