// The soldier's parts are built at three details: each keeps the part's size, its colours and a closed
// surface, all the parts of a figure change detail together as he gets smaller on the picture, and far
// away each part costs tens of triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "models/SoldierFigure.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Model.h"
#include "platform/fpskit/KitRigs.h"

namespace {

using engine::Model;
using engine::Vec3;

// A soldier is this tall; the picture sizes below are his height in pixels.
constexpr float kSoldierMetres = 1.8f;
// Each level's outline stays within this of the detailed part's on every side (a joint's ball).
constexpr float kSizeMargin = 0.07f;
// Colours covering at least this share of the detailed part's surface show at every level.
constexpr float kMainColourShare = 0.05f;
// What a part may cost on a soldier 40 px tall.
constexpr size_t kMostFarTriangles = 120;

using Point = std::tuple<long, long, long>;

Point PointOf(const Vec3& position) {
    const Vec3 p = glm::round(position * 1e4f);
    return {std::lround(p.x), std::lround(p.y), std::lround(p.z)};
}

// A closed surface: every edge between two corners is walked once each way (by position, since flat faces
// keep their own copies of shared corners).
int UnmatchedEdges(const Model& model) {
    std::map<std::pair<Point, Point>, int> walks;
    const auto& v = model.Vertices();
    const auto& i = model.Indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        for (int corner = 0; corner < 3; ++corner) {
            const Point from = PointOf(v[i[t + corner]].position);
            const Point to = PointOf(v[i[t + (corner + 1) % 3]].position);
            if (from == to) continue;
            ++walks[{from, to}];
            --walks[{to, from}];
        }
    }
    int unmatched = 0;
    for (const auto& [edge, count] : walks) unmatched += count != 0 ? 1 : 0;
    return unmatched;
}

using Colour = std::tuple<float, float, float, bool>;

// Each colour's share of the model's surface.
std::map<Colour, float> ColourShares(const Model& model) {
    std::map<Colour, float> area;
    float total = 0;
    const auto& v = model.Vertices();
    const auto& i = model.Indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        const engine::ModelVertex& a = v[i[t]];
        const float size = glm::length(glm::cross(v[i[t + 1]].position - a.position, v[i[t + 2]].position - a.position)) * 0.5f;
        area[{a.color.r, a.color.g, a.color.b, a.tinted}] += size;
        total += size;
    }
    for (auto& [colour, share] : area) share /= total;
    return area;
}

// The levels of a model, the detailed one first.
std::vector<const Model*> LevelsOf(const Model& model) {
    std::vector<const Model*> levels{&model};
    for (const Model::Level& level : model.LighterLevels()) levels.push_back(level.model.get());
    return levels;
}

class SoldierLevelsTest : public EngineFixture {
protected:
    // Every built part of soldiers in each look, once each: chest, the four heads, the limbs, the rifle.
    std::map<std::string, std::shared_ptr<const Model>> Parts() {
        engine::Scene& scene = LoadScene("soldiers", [](engine::Scene& s) {
            for (uint32_t n = 0; n < 6; ++n) {
                engine::GameObject& soldier = fpskit::BuildSoldier(s, {static_cast<float>(n) * 2.0f, 0, 0});
                models::DressSoldier(soldier, models::SoldierLook::Varied({0.35f, 0.42f, 0.25f, 1}, n));
            }
        });
        std::map<std::string, std::shared_ptr<const Model>> parts;
        for (const engine::MeshRenderer* look : scene.FindObjectsOfType<engine::MeshRenderer>()) {
            if (look->enabled() && look->model) parts[look->model->Name()] = look->model;
        }
        return parts;
    }
};

TEST_F(SoldierLevelsTest, EveryPartKeepsItsSizeItsColoursAndAClosedSurfaceAtEveryLevel) {
    const auto parts = Parts();
    EXPECT_EQ(parts.size(), 10u) << "chest, four heads, four limbs and the rifle";
    for (const auto& [name, part] : parts) {
        SCOPED_TRACE(name);
        ASSERT_EQ(part->LighterLevels().size(), 2u) << "a middle and a far build";
        const std::map<Colour, float> detailedColours = ColourShares(*part);
        size_t heavier = part->TriangleCount() + 1;
        for (const Model* level : LevelsOf(*part)) {
            SCOPED_TRACE(level->Name());
            EXPECT_LT(level->TriangleCount(), heavier) << "each level is lighter than the one before";
            heavier = level->TriangleCount();
            EXPECT_EQ(UnmatchedEdges(*level), 0) << "the surface has a hole";
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(level->BoundsMin()[axis], part->BoundsMin()[axis], kSizeMargin) << "axis " << axis;
                EXPECT_NEAR(level->BoundsMax()[axis], part->BoundsMax()[axis], kSizeMargin) << "axis " << axis;
            }
            const std::map<Colour, float> colours = ColourShares(*level);
            for (const auto& [colour, share] : colours) {
                EXPECT_TRUE(detailedColours.contains(colour)) << "a colour the detailed part does not have";
            }
            for (const auto& [colour, share] : detailedColours) {
                if (share >= kMainColourShare) {
                    EXPECT_TRUE(colours.contains(colour)) << "a main colour is lost";
                }
            }
        }
    }
}

TEST_F(SoldierLevelsTest, AllHisPartsChangeDetailTogetherAndFarAwayEachCostsTensOfTriangles) {
    const auto parts = Parts();
    const struct {
        float soldierPixels;
        size_t level;
    } cases[] = {{400, 0}, {170, 0}, {150, 1}, {90, 1}, {75, 2}, {40, 2}, {12, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soldierPixels);
        const float pixelsPerMetre = c.soldierPixels / kSoldierMetres;
        size_t figureTriangles = 0;
        for (const auto& [name, part] : parts) {
            SCOPED_TRACE(name);
            const Model& drawn = part->AtPictureRadius(part->Radius() * pixelsPerMetre);
            EXPECT_EQ(&drawn, LevelsOf(*part)[c.level]);
            if (c.soldierPixels <= 40) {
                EXPECT_LE(drawn.TriangleCount(), kMostFarTriangles);
            }
            figureTriangles += drawn.TriangleCount();
        }
        if (c.level == 2) {
            size_t detailed = 0;
            for (const auto& [name, part] : parts) detailed += part->TriangleCount();
            EXPECT_LT(figureTriangles * 4, detailed) << "far away the soldiers cost a quarter of their detailed figures";
        }
    }
}

}  // namespace
