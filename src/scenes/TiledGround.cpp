/*
 * Builds flat ground out of many separately drawn pieces hung under one parent object. One builder
 * makes a solid floor, with a single box collider on the parent and drawn tiles as children; the
 * other makes a surrounding plain with no collider, from small cells near a square hole and four
 * long strips beyond them. Both work out positions relative to the parent and create their pieces
 * through the same helper, and both return the parent.
 */
#include "scenes/TiledGround.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/MeshRenderer.h"

namespace scenes {

namespace {

// `at` is relative to the floor, so pieces move with it. The size goes into meshScale, leaving the
// object's own transform unscaled.
engine::MeshRenderer& AddPiece(engine::Scene& scene, engine::GameObject& floor, const std::string& name, engine::Vec3 at,
                               engine::MeshKind mesh, engine::Vec3 scale) {
    engine::GameObject& piece = scene.CreateObject(name, floor);
    piece.transform().localPosition(at);
    auto& look = piece.AddComponent<engine::MeshRenderer>();
    look.mesh = mesh;
    look.meshScale = scale;
    return look;
}

}  // namespace

engine::GameObject& BuildTiledGround(engine::Scene& scene, const char* name, engine::Vec3 centre, engine::Vec3 size,
                                     float tileMetres, engine::Color color) {
    // The small subtraction stops a rounding error from adding a tile: 10.00001 still gives 10,
    // while 10.5 gives 11. At least one tile is laid however small the size.
    const int across = std::max(1, static_cast<int>(std::ceil(size.x / tileMetres - 1e-3f)));
    const int along = std::max(1, static_cast<int>(std::ceil(size.z / tileMetres - 1e-3f)));
    const engine::Vec3 whole{static_cast<float>(across) * tileMetres, size.y, static_cast<float>(along) * tileMetres};
    engine::GameObject& ground = scene.CreateObject(name);
    ground.transform().position(centre);
    // Uses the rounded-up size, so the collider matches the drawn tiles rather than the size asked
    // for.
    ground.AddComponent<engine::BoxCollider>().size = whole;
    for (int row = 0; row < along; ++row) {
        for (int column = 0; column < across; ++column) {
            // Outer tiles are boxes centred at height 0 and inner ones planes raised by half the
            // thickness, which puts both surfaces level. With four columns of 10 metres the
            // centres fall at -15, -5, 5 and 15.
            const bool edge = row == 0 || column == 0 || row == along - 1 || column == across - 1;
            const engine::Vec3 at{(static_cast<float>(column) + 0.5f) * tileMetres - whole.x * 0.5f, edge ? 0.0f : size.y * 0.5f,
                                  (static_cast<float>(row) + 0.5f) * tileMetres - whole.z * 0.5f};
            engine::MeshRenderer& look =
                AddPiece(scene, ground, std::string(name) + "Tile" + std::to_string(row) + "_" + std::to_string(column), at,
                         edge ? engine::MeshKind::Box : engine::MeshKind::Plane, {tileMetres, edge ? size.y : 1.0f, tileMetres});
            look.color = color;
            look.pattern = engine::SurfacePattern::Noise;
        }
    }
    return ground;
}

engine::GameObject& BuildGroundRing(engine::Scene& scene, const char* name, float height, float holeHalf, float cellMetres,
                                    int ringCells, float reachHalf, float repeatMetres) {
    engine::GameObject& plain = scene.CreateObject(name);
    plain.transform().position({0, height, 0});
    // Cells centred on whole multiples of their size, covering the hole and `ringCells` rings around it; those
    // wholly inside the hole are left out.
    const int reach = static_cast<int>(std::ceil((holeHalf + static_cast<float>(ringCells) * cellMetres) / cellMetres - 0.5f));
    // Example: a hole of 100, cells of 40 and 2 rings give a reach of 4 and an outer edge of 4.5 x
    // 40 = 180.
    const float nearHalf = (static_cast<float>(reach) + 0.5f) * cellMetres;
    for (int row = -reach; row <= reach; ++row) {
        for (int column = -reach; column <= reach; ++column) {
            const engine::Vec3 at{static_cast<float>(column) * cellMetres, 0, static_cast<float>(row) * cellMetres};
            // In that example the cell centred at 80 ends at 100 and is skipped; those at 120 and
            // 160 form the two rings. A cell that crosses the hole's edge is kept whole.
            if (std::max(std::abs(at.x), std::abs(at.z)) + cellMetres * 0.5f <= holeHalf) continue;
            AddPiece(scene, plain, std::string(name) + "Cell" + std::to_string(row) + "_" + std::to_string(column), at,
                     engine::MeshKind::Plane, {cellMetres, 1, cellMetres});
        }
    }
    // The strips reach out past `reachHalf` far enough for their centres to sit on a whole repeat.
    const float twoRepeats = 2.0f * repeatMetres;
    // Makes nearHalf + farHalf a multiple of two repeats, so half of it, the strips' centre, is a
    // whole repeat. With nearHalf 180, reachHalf 1000 and a repeat of 20, farHalf is 1020 and the
    // centre 600.
    const float farHalf = std::ceil((reachHalf + nearHalf) / twoRepeats) * twoRepeats - nearHalf;
    const float middle = (nearHalf + farHalf) * 0.5f, depth = farHalf - nearHalf;
    // North and South run the full width and take the corners; East and West span just the cells'
    // sides, so the strips meet without overlapping.
    const struct {
        const char* side;
        engine::Vec3 at, scale;
    } strips[] = {{"North", {0, 0, middle}, {2 * farHalf, 1, depth}},
                  {"South", {0, 0, -middle}, {2 * farHalf, 1, depth}},
                  {"East", {middle, 0, 0}, {depth, 1, 2 * nearHalf}},
                  {"West", {-middle, 0, 0}, {depth, 1, 2 * nearHalf}}};
    for (const auto& strip : strips) {
        AddPiece(scene, plain, std::string(name) + strip.side, strip.at, engine::MeshKind::Plane, strip.scale);
    }
    return plain;
}

}  // namespace scenes
