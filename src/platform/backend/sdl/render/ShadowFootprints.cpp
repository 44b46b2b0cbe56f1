#include "platform/backend/sdl/render/ShadowFootprints.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/Model.h"

namespace engine::sdl {

namespace {

// A sun lower than this (the sine of its height) throws shadows too long to bound usefully.
constexpr float kLowestSun = 0.05f;
// A floor counts as level while its up axis leans by less than this share.
constexpr float kLevelLean = 1e-4f;

// The corners of the box a caster's mesh fills, in its own units.
std::pair<glm::vec3, glm::vec3> MeshBox(const DrawInstance& caster) {
    if (caster.shape) {
        const engine::Vec3 low = caster.shape->BoundsMin(), high = caster.shape->BoundsMax();
        return {{low.x, low.y, low.z}, {high.x, high.y, high.z}};
    }
    switch (caster.mesh) {
        case MeshKind::Capsule: return {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
        case MeshKind::Plane: return {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}};
        default: return {glm::vec3(-0.5f), glm::vec3(0.5f)};
    }
}

}  // namespace

void ShadowFootprints::SetStill(std::span<const DrawInstance> casters, const glm::mat4& sunViewProjection, float marginMetres) {
    // The depth axis of the sun's picture, carried back into the world, is the way its light travels.
    const glm::vec3 direction = glm::normalize(glm::vec3(glm::inverse(sunViewProjection) * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f)));
    along = direction.y < -kLowestSun ? std::optional<glm::vec3>(direction) : std::nullopt;
    Collect(casters, marginMetres, still, stillUnbounded);
    moving.clear();
    movingUnbounded = false;
}

void ShadowFootprints::SetMoving(std::span<const DrawInstance> casters, float marginMetres) {
    Collect(casters, marginMetres, moving, movingUnbounded);
}

void ShadowFootprints::Collect(std::span<const DrawInstance> casters, float marginMetres, std::vector<glm::vec4>& into,
                               bool& unbounded) const {
    into.clear();
    unbounded = false;
    for (const DrawInstance& caster : casters) {
        if (const std::optional<glm::vec4> footprint = Footprint(caster, marginMetres)) {
            into.push_back(*footprint);
        } else {
            unbounded = true;
        }
    }
}

std::optional<glm::vec4> ShadowFootprints::Footprint(const DrawInstance& caster, float marginMetres) const {
    if (!along) return std::nullopt;
    const auto [low, high] = MeshBox(caster);
    glm::vec2 lowest(INFINITY), highest(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        const glm::vec3 world(caster.model * glm::vec4(local, 1.0f));
        // Along the light down (or, for a corner below the ground, back up) to height 0.
        const glm::vec3 onGround = world - *along * (world.y / along->y);
        lowest = glm::min(lowest, glm::vec2(onGround.x, onGround.z));
        highest = glm::max(highest, glm::vec2(onGround.x, onGround.z));
    }
    if (!std::isfinite(lowest.x + lowest.y + highest.x + highest.y)) return std::nullopt;
    return glm::vec4(lowest - marginMetres, highest + marginMetres);
}

bool ShadowFootprints::Touches(const std::vector<glm::vec4>& footprints, glm::vec4 rectangle) {
    return std::any_of(footprints.begin(), footprints.end(), [&](const glm::vec4& footprint) {
        return footprint.x <= rectangle.z && footprint.z >= rectangle.x && footprint.y <= rectangle.w && footprint.w >= rectangle.y;
    });
}

float ShadowFootprints::FloorTop(const DrawInstance& floor) {
    return floor.model[3].y + (floor.mesh == MeshKind::Box ? 0.5f * std::abs(floor.model[1].y) : 0.0f);
}

std::optional<ShadowFootprints::Cover> ShadowFootprints::OnFloor(const DrawInstance& floor) const {
    if (!along || (floor.mesh != MeshKind::Box && floor.mesh != MeshKind::Plane) || floor.shape) return std::nullopt;
    const glm::mat4& model = floor.model;
    const glm::vec3 up(model[1]);
    const float lean = kLevelLean * std::abs(up.y);
    if (std::abs(up.x) > lean || std::abs(up.z) > lean || std::abs(model[0].y) > kLevelLean || std::abs(model[2].y) > kLevelLean) {
        return std::nullopt;
    }
    const float top = FloorTop(floor);
    const glm::vec2 half(0.5f * (std::abs(model[0].x) + std::abs(model[2].x)), 0.5f * (std::abs(model[0].z) + std::abs(model[2].z)));
    // The rectangles lie at height 0; a floor higher up meets each shadow shifted back towards the sun.
    const glm::vec2 centre = glm::vec2(model[3].x, model[3].z) - glm::vec2(along->x, along->z) * (top / along->y);
    const glm::vec4 rectangle(centre - half, centre + half);
    return Cover{stillUnbounded || Touches(still, rectangle), movingUnbounded || Touches(moving, rectangle)};
}

}  // namespace engine::sdl
