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

    // Marks cells blocked where a static (non-trigger, body-less) collider stands between knee and head
    // height over the colliders' footprint. Call once at scene start.
    void Build(engine::PhysicsWorld& world);
    bool built() const { return built_; }
    bool Walkable(engine::Vec3 point) const;
    // Waypoints from start to goal (goal last); empty when there is no way; a straight pair when the
    // grid is not built or either end lies outside it.
    std::vector<engine::Vec3> FindPath(engine::Vec3 start, engine::Vec3 goal) const;

    int width() const { return width_; }
    int depth() const { return depth_; }

private:
    bool Cell(engine::Vec3 point, int& x, int& z) const;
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
