/*
 * Turns the scene's static colliders into a flat grid of free and blocked cells, then answers
 * questions about walking on it. Build fills the origin, the size and one byte per cell, and the
 * const queries only read them, so it has to run first; until then they give neutral answers such
 * as a straight path. World points become cell numbers through Cell and go back through Centre.
 * FindPath moves blocked ends to free cells, tries the straight line, and otherwise runs A* and
 * drops the waypoints a straight line can skip. The grid has a single layer, so the heights of the
 * points asked about play no part in the search.
 */
#include "platform/fpskit/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/fpskit/BodyPart.h"

namespace fpskit {

namespace {

// Obstacles count when they rise above a step and reach below a head.
constexpr float kKneeHeight = 0.4f;
constexpr float kHeadHeight = 1.8f;
// Grids larger than this many cells a side are clipped: a level is never that large.
constexpr int kMaxCells = 400;
// Cells near a wall are blocked too, so paths keep a soldier's girth off walls.
constexpr float kClearance = 0.35f;
// An obstacle shields a cell when it lies within about 45 degrees of the line to the threat.
constexpr float kShieldFacing = 0.7f;

}  // namespace

// Works in two passes, because the grid's size and floor height depend on all the boxes: the first
// collects the bounding boxes of fixed colliders, the second marks cells. A later call replaces
// the earlier grid, except when it finds no collider at all.
void NavGrid::Build(engine::PhysicsWorld& world) {
    world.Sync();
    btDiscreteDynamicsWorld& bullet = world.bullet();
    struct Box {
        btVector3 min, max;
    };
    std::vector<Box> obstacles;
    // The bounds start inside out, so the first box replaces both corners.
    btVector3 floorLow(1e9f, 1e9f, 1e9f), floorHigh(-1e9f, -1e9f, -1e9f);
    const auto& objects = bullet.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* object = objects[i];
        const engine::Collider* collider = engine::PhysicsWorld::ColliderOf(object);
        if (!collider || collider->isTrigger || !object->isStaticObject()) continue;
        // A collider driven by a rigid body may move after the build, and its cells would then
        // stay blocked where nothing stands.
        if (collider->attachedRigidbody()) continue;
        // Characters and their body parts move: they are not part of the level's layout.
        if (collider->TypeName() == "CharacterController" || collider->GetComponent<BodyPart>()) continue;
        btVector3 aabbMin, aabbMax;
        // The box is aligned to the world axes, so a turned obstacle counts with its whole
        // bounding rectangle: a thin 10 m wall at 45 degrees covers about 7 by 7 m.
        object->getCollisionShape()->getAabb(object->getWorldTransform(), aabbMin, aabbMax);
        floorLow.setMin(aabbMin);
        floorHigh.setMax(aabbMax);
        obstacles.push_back({aabbMin, aabbMax});
    }
    // Without any collider the members stay as they were; on a first build built_ stays false and
    // FindPath goes on answering with straight lines.
    if (obstacles.empty()) return;
    const btVector3 low = floorLow, high = floorHigh;
    // Cell (0, 0) starts at the lowest x and z corner. Its height is never read, so it is simply
    // 0.
    origin_ = engine::Vec3(low.x(), 0, low.z());
    // Rounding up keeps a partly covered last cell: 12.3 m gives 13 cells. The lower limit of 1
    // keeps a flat footprint from giving an empty grid. Colliders beyond 400 cells lie outside,
    // where Walkable says yes and FindPath returns the straight pair.
    width_ = std::clamp(static_cast<int>(std::ceil((high.x() - low.x()) / kCellSize)), 1, kMaxCells);
    depth_ = std::clamp(static_cast<int>(std::ceil((high.z() - low.z()) / kCellSize)), 1, kMaxCells);
    // Cells lie row by row along x, so cell (x, z) is at z * width_ + x; every other index in this
    // class relies on that order.
    blocked_.assign(static_cast<size_t>(width_ * depth_), 0);
    // The floor under most of the level: the lowest tops of the obstacles tell it.
    float floorY = 1e9f;
    for (const Box& box : obstacles) floorY = std::min(floorY, box.max.y());
    for (const Box& box : obstacles) {
        // Both heights count from floorY. With the floor at 0, a 0.3 m step is walked over and a
        // beam starting at 2 m is walked under, while a 1 m crate blocks. The floor passes this
        // test as well, since its own top is not above knee height.
        if (box.max.y() < floorY + kKneeHeight || box.min.y() > floorY + kHeadHeight) continue;
        // A cell is blocked when its centre lies within the obstacle grown by the clearance: a 2 m
        // doorway keeps its two cells open, and no wall is thinner than a cell once grown.
        const auto first = [&](float low, float origin) { return static_cast<int>(std::ceil((low - kClearance - origin) / kCellSize - 0.5f)); };
        // Cell i has its centre at i + 0.5 cells from the origin, hence the half taken off. With
        // the origin at 0, a box from 4 to 6 grows to 3.65 to 6.35, so first gives ceil(3.15) = 4
        // and last gives floor(5.85) = 5.
        const auto last = [&](float high, float origin) { return static_cast<int>(std::floor((high + kClearance - origin) / kCellSize - 0.5f)); };
        // Limiting the range to the grid keeps the writes below in bounds. A box wholly outside a
        // clipped grid gets a first cell above its last one, and the loops do nothing.
        const int x0 = std::max(0, first(box.min.x(), origin_.x)), x1 = std::min(width_ - 1, last(box.max.x(), origin_.x));
        const int z0 = std::max(0, first(box.min.z(), origin_.z)), z1 = std::min(depth_ - 1, last(box.max.z(), origin_.z));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) blocked_[static_cast<size_t>(z * width_ + x)] = 1;
        }
    }
    built_ = true;
}

// Rounds with floor, since a plain cast would pull -0.3 up to 0 and count a point just outside as
// inside. x and z are written even when the result is false, so callers must check it before using
// them as an index.
bool NavGrid::Cell(engine::Vec3 point, int& x, int& z) const {
    x = static_cast<int>(std::floor((point.x - origin_.x) / kCellSize));
    z = static_cast<int>(std::floor((point.z - origin_.z) / kCellSize));
    return x >= 0 && z >= 0 && x < width_ && z < depth_;
}

int NavGrid::CellIndex(engine::Vec3 point) const {
    int x = 0, z = 0;
    if (!built_ || !Cell(point, x, z)) return -1;
    return z * width_ + x;
}

// Looks through the square of cells around the point, cuts it down to the circle, and keeps a free
// cell when one of its eight neighbours is blocked in the threat's direction. Only that neighbour
// is tested, so an obstacle two cells away gives no cover.
std::vector<engine::Vec3> NavGrid::CoverSpots(engine::Vec3 around, float radius, engine::Vec3 threat) const {
    std::vector<std::pair<float, engine::Vec3>> found;
    int cx = 0, cz = 0;
    if (!built_ || !Cell(around, cx, cz)) return {};
    const int reach = static_cast<int>(std::ceil(radius / kCellSize));
    for (int z = std::max(0, cz - reach); z <= std::min(depth_ - 1, cz + reach); ++z) {
        for (int x = std::max(0, cx - reach); x <= std::min(width_ - 1, cx + reach); ++x) {
            if (Blocked(x, z)) continue;
            const engine::Vec3 centre = Centre(x, z, around.y);
            const float distance = glm::length(engine::Vec3(centre.x - around.x, 0, centre.z - around.z));
            if (distance > radius) continue;
            engine::Vec3 towards(threat.x - centre.x, 0, threat.z - centre.z);
            // A threat standing on the cell's centre has no direction, and normalising a zero
            // vector would give NaN.
            if (glm::length(towards) < 1e-3f) continue;
            towards = glm::normalize(towards);
            bool shielded = false;
            for (int dz = -1; dz <= 1 && !shielded; ++dz) {
                for (int dx = -1; dx <= 1 && !shielded; ++dx) {
                    const int nx = x + dx, nz = z + dz;
                    if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= width_ || nz >= depth_ || !Blocked(nx, nz)) continue;
                    const engine::Vec3 side = glm::normalize(engine::Vec3(static_cast<float>(dx), 0, static_cast<float>(dz)));
                    // With the threat due east, the east neighbour scores 1 and the two eastern
                    // diagonals 0.707, so all three shield; north and south score 0. The limit
                    // sits just below 0.707 to let the diagonals in.
                    shielded = glm::dot(side, towards) > kShieldFacing;
                }
            }
            if (shielded) found.emplace_back(distance, centre);
        }
    }
    // Compares distances only, as the points have no order of their own. Spots at equal distance
    // come in no particular order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::Vec3> spots;
    spots.reserve(found.size());
    for (const auto& entry : found) spots.push_back(entry.second);
    return spots;
}

// Expects a cell inside the grid, because Blocked does not check its index. Rings grow outwards
// and the first one holding a free cell ends the search; when none does, x and z keep their
// values.
bool NavGrid::NearestFree(int& x, int& z, int radius) const {
    if (!Blocked(x, z)) return true;
    for (int r = 1; r <= radius; ++r) {
        int bestX = -1, bestZ = -1, best = 1 << 30;
        // The ring at distance r (square rings, nearest by true distance within the ring).
        for (int dz = -r; dz <= r; ++dz) {
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                const int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_ || Blocked(nx, nz)) continue;
                // The strict comparison keeps the first of equally near cells in scan order, so
                // the same grid gives the same answer each time.
                if (dx * dx + dz * dz < best) {
                    best = dx * dx + dz * dz;
                    bestX = nx;
                    bestZ = nz;
                }
            }
        }
        if (bestX >= 0) {
            x = bestX;
            z = bestZ;
            return true;
        }
    }
    return false;
}

// Unknown ground counts as walkable: a point off the grid, or a grid not built yet, holds nobody
// back.
bool NavGrid::Walkable(engine::Vec3 point) const {
    int x = 0, z = 0;
    if (!built_ || !Cell(point, x, z)) return true;
    return !Blocked(x, z);
}

engine::Vec3 NavGrid::Centre(int x, int z, float y) const {
    return {origin_.x + (static_cast<float>(x) + 0.5f) * kCellSize, y, origin_.z + (static_cast<float>(z) + 0.5f) * kCellSize};
}

// Samples the line twice per cell along its longer axis, both ends included, and rounds each
// sample to a cell. From (0, 0) to (4, 2) that makes 8 steps and 9 samples. Both ends must lie
// inside the grid.
bool NavGrid::LineClear(int x0, int z0, int x1, int z1) const {
    const int steps = std::max(std::abs(x1 - x0), std::abs(z1 - z0)) * 2;
    for (int i = 0; i <= steps; ++i) {
        // Equal ends give zero steps; t is then set to 0 instead of dividing by zero, and the one
        // cell is still tested.
        const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
        const int x = static_cast<int>(std::lround(static_cast<float>(x0) + t * static_cast<float>(x1 - x0)));
        const int z = static_cast<int>(std::lround(static_cast<float>(z0) + t * static_cast<float>(z1 - z0)));
        if (Blocked(x, z)) return false;
    }
    return true;
}

std::vector<engine::Vec3> NavGrid::FindPath(engine::Vec3 start, engine::Vec3 goal) const {
    int sx = 0, sz = 0, gx = 0, gz = 0;
    if (!built_ || !Cell(start, sx, sz) || !Cell(goal, gx, gz)) return {start, goal};
    // Standing in a blocked cell (pressed against a wall, up on a crate) must not strand anyone: the
    // search runs between the nearest free cells.
    const bool goalFree = !Blocked(gx, gz);
    // These calls move the cell numbers, which is why goalFree is taken beforehand. If either end
    // has no free cell within 12 cells, the path is empty.
    if (!NearestFree(sx, sz, kFreeSearchRadius) || !NearestFree(gx, gz, kFreeSearchRadius)) return {};
    // A blocked goal is swapped for the centre of the free cell found for it, at the start's
    // height, so the walker is not sent into the obstacle.
    if (LineClear(sx, sz, gx, gz)) return {start, goalFree ? goal : Centre(gx, gz, start.y)};

    const size_t cells = static_cast<size_t>(width_ * depth_);
    // 1e30 stands for a cell not reached yet, and -1 in from marks the start, where the walk back
    // along the path ends.
    std::vector<float> cost(cells, 1e30f);
    std::vector<int> from(cells, -1);
    using Entry = std::pair<float, int>;
    // std::greater puts the smallest entry on top. An entry holds the cost so far plus the
    // straight distance left, then the cell's index.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const int startIndex = sz * width_ + sx, goalIndex = gz * width_ + gx;
    auto heuristic = [&](int index) {
        const float dx = static_cast<float>(index % width_ - gx), dz = static_cast<float>(index / width_ - gz);
        return std::sqrt(dx * dx + dz * dz);
    };
    cost[static_cast<size_t>(startIndex)] = 0;
    open.push({heuristic(startIndex), startIndex});
    int expanded = 0;
    bool reached = false;
    // The expanded cell nearest the goal: where the way ends when the goal cannot be reached.
    int nearest = startIndex;
    float nearestLeft = heuristic(startIndex);
    while (!open.empty() && expanded < kMaxExpanded) {
        const auto [priority, index] = open.top();
        open.pop();
        if (index == goalIndex) {
            reached = true;
            break;
        }
        const float here = cost[static_cast<size_t>(index)];
        // The queue cannot lower an entry, so a cheaper way pushes the cell again and the old
        // entry surfaces later. A cell queued at cost 5 and again at 4.41 is expanded for the
        // second, and the first is dropped here, before it counts towards the limit. The small
        // margin absorbs float rounding.
        if (priority - heuristic(index) > here + 1e-3f) continue;
        ++expanded;
        if (heuristic(index) < nearestLeft) {
            nearestLeft = heuristic(index);
            nearest = index;
        }
        const int x = index % width_, z = index / width_;
        // Tries the eight neighbours. For a diagonal step a single blocked cell beside it is
        // enough to refuse it.
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const int nx = x + dx, nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_ || Blocked(nx, nz)) continue;
                // No cutting corners between two blocked cells.
                if (dx != 0 && dz != 0 && (Blocked(x + dx, z) || Blocked(x, z + dz))) continue;
                const int next = nz * width_ + nx;
                const float step = (dx != 0 && dz != 0) ? 1.41421f : 1.0f;
                if (here + step < cost[static_cast<size_t>(next)]) {
                    cost[static_cast<size_t>(next)] = here + step;
                    from[static_cast<size_t>(next)] = index;
                    open.push({here + step + heuristic(next), next});
                }
            }
        }
    }
    // Running out of cells and hitting the expansion limit end alike: the path leads to the
    // expanded cell with the least straight distance left, which may be the start's own cell.
    const int end = reached ? goalIndex : nearest;
    std::vector<int> cellsOnPath;
    for (int index = end; index != -1; index = from[static_cast<size_t>(index)]) cellsOnPath.push_back(index);
    std::reverse(cellsOnPath.begin(), cellsOnPath.end());
    // Keep only the turns that a straight line cannot skip.
    std::vector<engine::Vec3> path{start};
    int anchor = 0;
    // Begins at 2 because neighbouring cells on the path are always joined. When the line from the
    // anchor to cell i is blocked, cell i - 1 becomes a waypoint and the new anchor: if cell 0
    // sees cell 3 but not cell 4, cell 3 is kept.
    for (size_t i = 2; i < cellsOnPath.size(); ++i) {
        const int a = cellsOnPath[static_cast<size_t>(anchor)], b = cellsOnPath[i];
        if (!LineClear(a % width_, a / width_, b % width_, b / width_)) {
            const int keep = cellsOnPath[i - 1];
            path.push_back(Centre(keep % width_, keep / width_, start.y));
            anchor = static_cast<int>(i - 1);
        }
    }
    // The exact goal point is used only when its own cell was free and the search got there;
    // otherwise the way ends on a cell centre.
    path.push_back(reached && goalFree ? goal : Centre(end % width_, end / width_, start.y));
    return path;
}

}  // namespace fpskit
