// Gives the bare compound its materials, dresses it with cover, vehicles and a watchtower, puts doors and
// windows on its buildings, and lays the country outside the walls out to the fog.
#include "scenes/CompoundDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshRenderer.h"
#include "scenes/CompoundProps.h"
#include "scenes/Materials.h"
#include "scenes/TiledGround.h"

namespace dressing {

namespace {

using engine::Vec3;

constexpr const char* kBuildings[] = {"Barracks", "Depot", "Guardhouse"};
// Windows sit this high above the floor (their centre); walls shorter than this many metres get none.
constexpr float kWindowHeight = 1.7f;
constexpr float kShortestWindowWall = 3.0f;
// The country: a plain far past the fog, hills on a ring around the compound and trees between.
constexpr float kPlainSize = 900.0f;
constexpr float kPlainDepth = 0.05f;
// The plain lies in cells near the compound (where the shadows reach) and in strips beyond them, its pieces
// on whole repeats of the meadow's picture.
constexpr float kPlainCellMetres = 24.0f;
constexpr int kPlainCellRings = 3;
constexpr float kMeadowRepeatMetres = 8.0f;
constexpr int kHills = 12;
constexpr float kHillRing = 150.0f;
constexpr int kTrees = 56;
constexpr float kTreesFrom = 58.0f;
constexpr float kTreesTo = 115.0f;

// Deterministic scatter for the country, so every run and every test sees the same place, and the game's
// own random numbers are left untouched.
float Scatter(uint32_t index, uint32_t salt) {
    uint32_t h = index * 2654435761u ^ salt * 2246822519u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

void Dress(engine::Scene& scene, std::string_view name, const materials::Material& material, bool cover = false) {
    if (engine::GameObject* object = scene.Find(name)) {
        materials::Apply(*object, material);
        if (cover) object->tag(props::kCoverTag);
    }
}

// Materials of everything the compound's builder made.
void DressBareCompound(engine::Scene& scene) {
    // The yard's floor receives shadows but casts none: it would fill the whole shadow map for nothing.
    if (engine::GameObject* ground = scene.Find("Ground")) {
        for (engine::MeshRenderer* tile : ground->GetComponentsInChildren<engine::MeshRenderer>()) {
            materials::Apply(tile->gameObject(), materials::Earth());
            tile->castShadows = false;
        }
    }
    for (const char* wall : {"WallNorth", "WallSouth", "WallEast", "WallWest"}) Dress(scene, wall, materials::PerimeterConcrete());
    const materials::Material buildingLooks[] = {materials::Brick(), materials::ShedMetal(), materials::Planks()};
    for (size_t i = 0; i < std::size(kBuildings); ++i) {
        const std::string building = kBuildings[i];
        for (const char* part : {"WallNorth", "WallEast", "WallWest", "WallSouthLeft", "WallSouthRight", "Lintel"}) {
            Dress(scene, building + part, buildingLooks[i]);
        }
        Dress(scene, building + "Roof", materials::CorrugatedRoof());
    }
    for (int i = 0; i < 16; ++i) Dress(scene, "Crate" + std::to_string(i), materials::Planks(), true);
    for (const char* cover : {"CoverNorth", "CoverSouth", "CoverEast", "CoverWest"}) Dress(scene, cover, materials::Sandbags(), true);
    Dress(scene, "Platform", materials::Concrete());
    Dress(scene, "Ledge", materials::Concrete());
    Dress(scene, "RampPlatform", materials::Planks());
    Dress(scene, "RampDepot", materials::Planks());
    Dress(scene, "RadarDish", materials::SteelGrey());
}

// A wall's centre and full size, read from its collider.
struct WallBox {
    Vec3 centre;
    Vec3 size;
};

std::optional<WallBox> WallNamed(engine::Scene& scene, const std::string& name) {
    const engine::GameObject* wall = scene.Find(name);
    if (!wall) return std::nullopt;
    const auto* box = wall->GetComponent<engine::BoxCollider>();
    if (!box) return std::nullopt;
    return WallBox{wall->transform().position(), box->size};
}

// Windows along a wall, spaced evenly; the wall runs along X or Z, whichever is longer.
void PutWindows(engine::Scene& scene, const std::string& wallName, int count) {
    const std::optional<WallBox> wall = WallNamed(scene, wallName);
    if (!wall) return;
    const bool alongX = wall->size.x >= wall->size.z;
    const float length = alongX ? wall->size.x : wall->size.z;
    if (length < kShortestWindowWall) return;
    const float floor = wall->centre.y - wall->size.y / 2;
    for (int i = 0; i < count; ++i) {
        const float offset = length * ((static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f);
        const Vec3 at = wall->centre + (alongX ? Vec3(offset, 0, 0) : Vec3(0, 0, offset));
        props::Window(scene, (wallName + "Window" + std::to_string(i)).c_str(), {at.x, floor + kWindowHeight, at.z},
                      alongX ? 0.0f : 90.0f, alongX ? wall->size.z : wall->size.x);
    }
}

void PutDoorsAndWindows(engine::Scene& scene) {
    for (const char* building : kBuildings) {
        const std::string name = building;
        PutWindows(scene, name + "WallNorth", 2);
        PutWindows(scene, name + "WallEast", 1);
        PutWindows(scene, name + "WallWest", 1);
        PutWindows(scene, name + "WallSouthLeft", 1);
        PutWindows(scene, name + "WallSouthRight", 1);
        // The doorway is the gap under the lintel.
        if (const std::optional<WallBox> lintel = WallNamed(scene, name + "Lintel")) {
            const float height = lintel->centre.y - lintel->size.y / 2;
            props::DoorFrame(scene, (name + "Door").c_str(), {lintel->centre.x, 0, lintel->centre.z}, 0, lintel->size.x, height);
        }
    }
}

void PutCoverAndProps(engine::Scene& scene) {
    // Placed clear of the soldiers' posts and patrol rounds and of the player's start points.
    props::SandbagWall(scene, "SandbagsGate", {-14, 0, -30}, 0, 4.5f);
    props::SandbagWall(scene, "SandbagsYard", {16, 0, 30}, 0, 4.5f);
    props::SandbagWall(scene, "SandbagsEast", {23, 0, -3}, 90, 4);
    props::SandbagWall(scene, "SandbagsWest", {-38, 0, 28}, 0, 3.5f);
    props::SandbagWall(scene, "SandbagsNest", {-4, 0, 24}, 30, 3);

    const struct {
        Vec3 at;
        materials::Material paint;
    } barrels[] = {{{16, 0, -22}, materials::RedBarrel()},   {{16.7f, 0, -21.4f}, materials::OliveBarrel()},
                   {{15.4f, 0, -21.2f}, materials::BlueBarrel()}, {{-41, 0, -28}, materials::OliveBarrel()},
                   {{-41.6f, 0, -27.3f}, materials::OliveBarrel()}, {{43, 0, 22}, materials::RedBarrel()},
                   {{-17, 0, 21}, materials::BlueBarrel()},     {{-16.3f, 0, 21.5f}, materials::RedBarrel()},
                   {{33.5f, 0, -18.5f}, materials::OliveBarrel()}};
    int index = 0;
    for (const auto& barrel : barrels) props::Barrel(scene, ("Barrel" + std::to_string(index++)).c_str(), barrel.at, barrel.paint);

    props::Truck(scene, "TruckEast", {41, 0, -9}, 0);
    props::Truck(scene, "TruckWest", {-38, 0, -17}, 70);
    props::Watchtower(scene, "WatchtowerSouthWest", {-44.5f, 0, -44.5f}, 45);
    props::Watchtower(scene, "WatchtowerNorthEast", {44.5f, 0, 44.5f}, 225);
    // A fenced vehicle pen by the east wall, and a fence along the depot's yard.
    props::Fence(scene, "FencePenSouth", {36, 0, -14}, {47, 0, -14});
    props::Fence(scene, "FencePenWest", {36, 0, -14}, {36, 0, -4.5f});
    props::Fence(scene, "FenceDepotYard", {14, 0, -44}, {14, 0, -36});
}

}  // namespace

// A late-morning sun, low enough that walls, soldiers and props throw shadows a player notices.
void DressSky(engine::Scene& scene) {
    constexpr engine::Vec3 kSunAngles{34, -38, 0};
    const engine::Color kSunlight{1.0f, 0.95f, 0.84f, 1};
    if (engine::GameObject* sun = scene.Find("Sun")) {
        sun->transform().eulerAngles(kSunAngles);
        if (auto* light = sun->GetComponent<engine::Light>()) light->color = kSunlight;
    }
}

void DressCompound(engine::Scene& scene) {
    DressBareCompound(scene);
    DressSky(scene);
    PutDoorsAndWindows(scene);
    PutCoverAndProps(scene);
}

void BuildCountry(engine::Scene& scene) {
    // The meadow leaves out the square under the compound's ground: a pixel there would be shaded for
    // nothing, hidden by the ground above it.
    const engine::GameObject* ground = scene.Find("Ground");
    const engine::BoxCollider* groundBox = ground ? ground->GetComponent<engine::BoxCollider>() : nullptr;
    const float hole = groundBox ? std::min(groundBox->size.x, groundBox->size.z) * 0.5f : 0.0f;
    engine::GameObject& plain = scenes::BuildGroundRing(scene, "Plain", -kPlainDepth, hole, kPlainCellMetres,
                                                        kPlainCellRings, kPlainSize * 0.5f, kMeadowRepeatMetres);
    for (engine::MeshRenderer* piece : plain.GetComponentsInChildren<engine::MeshRenderer>()) {
        materials::Apply(piece->gameObject(), materials::Meadow());
        piece->castShadows = false;
    }

    for (uint32_t i = 0; i < kHills; ++i) {
        const float angle = 6.2831853f * (static_cast<float>(i) + Scatter(i, 1) * 0.6f) / kHills;
        const float distance = kHillRing * (0.8f + 0.45f * Scatter(i, 2));
        const Vec3 size{60 + 70 * Scatter(i, 3), 10 + 18 * Scatter(i, 4), 50 + 60 * Scatter(i, 5)};
        props::Hill(scene, ("Hill" + std::to_string(i)).c_str(), {std::cos(angle) * distance, 0, std::sin(angle) * distance}, size);
    }
    for (uint32_t i = 0; i < kTrees; ++i) {
        const float angle = 6.2831853f * (static_cast<float>(i) + Scatter(i, 11)) / kTrees;
        const float distance = kTreesFrom + (kTreesTo - kTreesFrom) * Scatter(i, 12) * Scatter(i, 13);
        props::Tree(scene, ("Tree" + std::to_string(i)).c_str(), {std::cos(angle) * distance, 0, std::sin(angle) * distance},
                    7 + 6 * Scatter(i, 14));
    }
}

void DressDusk(engine::Scene& scene) {
    constexpr engine::Vec3 kSunAngles{7, 160, 0};
    const engine::Color kSunlight{1.0f, 0.62f, 0.36f, 1};
    constexpr float kSunIntensity = 0.95f;
    const engine::Color kAmbient{0.3f, 0.27f, 0.38f, 1};
    const engine::Color kSkyTop{0.16f, 0.17f, 0.38f, 1};
    const engine::Color kHorizon{0.93f, 0.58f, 0.42f, 1};
    if (engine::GameObject* sun = scene.Find("Sun")) {
        sun->transform().eulerAngles(kSunAngles);
        if (auto* light = sun->GetComponent<engine::Light>()) {
            light->color = kSunlight;
            light->intensity = kSunIntensity;
            light->ambient = kAmbient;
        }
    }
    if (auto* sky = scene.FindObjectOfType<engine::Environment>()) {
        sky->skyTop = kSkyTop;
        sky->skyHorizon = kHorizon;
        sky->fogColor = kHorizon;
        sky->fogStart = 50;
        sky->fogEnd = 210;
        sky->cloudCover = 0.55f;
    }
}

}  // namespace dressing
