// A coarse walkable grid built from the scene's static colliders, with A* paths around obstacles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class PhysicsWorld;
}

namespace fpskit {

class NavGrid {
public:
    // Cells are this wide; smaller than a doorway, larger than a soldier is thick.
    static constexpr float kCellSize = 1.0f;
    // Paths give up beyond this many expanded cells, so a walled-in target costs a bounded time.
    static constexpr int kMaxExpanded = 6000;
    // How far from a blocked end (a soldier against a wall, a player on a crate) a free cell is sought.
    static constexpr int kFreeSearchRadius = 12;

    // Marks cells blocked where a static (non-trigger, body-less) collider stands between knee and head
    // height over the colliders' footprint. Call once at scene start.
    void Build(engine::PhysicsWorld& world);
    bool built() const { return built_; }
    bool Walkable(engine::Vec3 point) const;
    // The cell a point lies in, as one number (-1 outside the grid): a hunter plans again when its
    // target's cell changes.
    int CellIndex(engine::Vec3 point) const;
    // Free cells within the radius with an obstacle on their side towards the threat: the places a
    // soldier can hide from it, nearest to `around` first (centres at `around`'s height).
    std::vector<engine::Vec3> CoverSpots(engine::Vec3 around, float radius, engine::Vec3 threat) const;
    // Waypoints from start to goal (goal last); a straight pair when the grid is not built or either end
    // lies outside it. A goal that cannot be reached (walled in, on a roof) gives the way to the
    // reachable cell nearest to it, so a hunter always has somewhere to go; empty only when the start
    // is walled in.
    std::vector<engine::Vec3> FindPath(engine::Vec3 start, engine::Vec3 goal) const;

    int width() const { return width_; }
    int depth() const { return depth_; }

private:
    bool Cell(engine::Vec3 point, int& x, int& z) const;
    // Moves (x, z) to the nearest free cell within `radius` cells; false when there is none.
    bool NearestFree(int& x, int& z, int radius) const;
    bool Blocked(int x, int z) const { return blocked_[static_cast<size_t>(z * width_ + x)] != 0; }
    engine::Vec3 Centre(int x, int z, float y) const;
    bool LineClear(int x0, int z0, int x1, int z1) const;

    bool built_ = false;
    engine::Vec3 origin_{0};
    int width_ = 0;
    int depth_ = 0;
    std::vector<uint8_t> blocked_;
};

}  // namespace fpskit
