// Where the sun's shadows can fall on level ground: a floor in a caster's shadow is told so, one in open sun
// is not, and a floor the rule cannot judge is left to read every layer.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <optional>
#include <vector>

#include "platform/backend/sdl/render/ShadowFootprints.h"
#include "platform/backend/sdl/render/ShadowMap.h"

namespace engine::sdl {
namespace {

DrawInstance Block(MeshKind mesh, glm::vec3 at, glm::vec3 size) {
    return {mesh, glm::scale(glm::translate(glm::mat4(1.0f), at), size), glm::vec4(1.0f), SurfacePattern::Ground, 0.0f};
}

TEST(ShadowFootprints, AFloorIsShadedOnlyWhereACastersShadowCanFallOnIt) {
    // Sunlight travelling down and towards +z, 0.8 m along for each metre down: a 3 m tower at the origin
    // throws its shadow from z = -0.5 to z = 2.9; a moving post at x = 6 the same.
    const glm::vec3 sunlight = glm::normalize(glm::vec3(0.0f, -1.0f, 0.8f));
    const glm::mat4 sun = ShadowMap::SunViewProjection(glm::vec3(0.0f), sunlight, 20.0f, 1024);
    const std::vector<DrawInstance> still = {Block(MeshKind::Box, {0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 1.0f})};
    const std::vector<DrawInstance> moving = {Block(MeshKind::Box, {6.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 1.0f})};
    ShadowFootprints footprints;
    footprints.SetStill(still, sun, 0.1f);
    footprints.SetMoving(moving, 0.1f);
    const glm::vec3 tile{1.0f, 1.0f, 1.0f};
    const struct {
        const char* what;
        DrawInstance floor;
        std::optional<ShadowFootprints::Cover> cover;
    } cases[] = {
        {"ground in the tower's shadow", Block(MeshKind::Plane, {0.0f, 0.0f, 2.0f}, tile), ShadowFootprints::Cover{true, false}},
        {"a ground box's top in it", Block(MeshKind::Box, {0.0f, -0.5f, 2.0f}, tile), ShadowFootprints::Cover{true, false}},
        {"ground on the sun's side of the tower", Block(MeshKind::Plane, {0.0f, 0.0f, -2.0f}, tile), ShadowFootprints::Cover{}},
        {"ground past the shadow's end", Block(MeshKind::Plane, {0.0f, 0.0f, 4.0f}, tile), ShadowFootprints::Cover{}},
        {"ground in the post's shadow", Block(MeshKind::Plane, {6.0f, 0.0f, 2.0f}, tile), ShadowFootprints::Cover{false, true}},
        {"a wide floor under both", Block(MeshKind::Plane, {3.0f, 0.0f, 1.0f}, {10.0f, 1.0f, 2.0f}), ShadowFootprints::Cover{true, true}},
        // At 2.5 m up only the tower's top half metre is above the floor: its shadow ends at z = 0.9.
        {"a raised floor past the shorter shadow", Block(MeshKind::Plane, {0.0f, 2.5f, 2.0f}, tile), ShadowFootprints::Cover{}},
        {"a raised floor beside the tower", Block(MeshKind::Plane, {0.0f, 2.5f, 0.5f}, tile), ShadowFootprints::Cover{true, false}},
        {"a floor that leans", {MeshKind::Plane, glm::rotate(glm::mat4(1.0f), 0.3f, glm::vec3(1.0f, 0.0f, 0.0f))}, std::nullopt},
        {"a round thing", Block(MeshKind::Sphere, {0.0f, 0.0f, 2.0f}, tile), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ShadowFootprints::Cover> cover = footprints.OnFloor(c.floor);
        ASSERT_EQ(cover.has_value(), c.cover.has_value());
        if (!cover) continue;
        EXPECT_EQ(cover->still, c.cover->still);
        EXPECT_EQ(cover->moving, c.cover->moving);
    }
    // Once the post stops being drawn as moving, nothing of it shades the ground.
    footprints.SetMoving({}, 0.1f);
    EXPECT_FALSE(footprints.OnFloor(Block(MeshKind::Plane, {6.0f, 0.0f, 2.0f}, tile))->moving);
}

TEST(ShadowFootprints, ASunAtTheHorizonLeavesEveryFloorToReadItsShadows) {
    const glm::mat4 sun = ShadowMap::SunViewProjection(glm::vec3(0.0f), glm::normalize(glm::vec3(0.0f, -0.01f, 1.0f)), 20.0f, 1024);
    const std::vector<DrawInstance> still = {Block(MeshKind::Box, {0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 1.0f})};
    ShadowFootprints footprints;
    footprints.SetStill(still, sun, 0.1f);
    EXPECT_FALSE(footprints.OnFloor(Block(MeshKind::Plane, {0.0f, 0.0f, 50.0f}, glm::vec3(1.0f))).has_value());
}

}  // namespace
}  // namespace engine::sdl
