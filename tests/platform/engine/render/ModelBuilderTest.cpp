// The shaped parts models are built from: closed, facing outward, the promised size, with no triangle
// that covers nothing, and keeping each part's own material; the shared cache hands one model to every user of a name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/render/ModelBuilder.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/ModelCache.h"

namespace engine {
namespace {

const Material kSteel{{0.2f, 0.2f, 0.22f, 1}};
const Material kWood{{0.5f, 0.3f, 0.1f, 1}, SurfacePattern::Noise};

// The volume enclosed by the triangles (divergence theorem): positive only when they all face outward.
float EnclosedVolume(const Model& model) {
    float volume = 0;
    const auto& v = model.Vertices();
    const auto& i = model.Indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        volume += glm::dot(v[i[t]].position, glm::cross(v[i[t + 1]].position, v[i[t + 2]].position)) / 6.0f;
    }
    return volume;
}

// Every triangle's winding agrees with its vertices' normals.
int TrianglesFacingAgainstTheirNormals(const Model& model) {
    int wrong = 0;
    const auto& v = model.Vertices();
    const auto& i = model.Indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vec3 face = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
        if (glm::length(face) < 1e-9f) continue;
        if (glm::dot(face, v[i[t]].normal) <= 0) ++wrong;
    }
    return wrong;
}

// Triangles with no area draw nothing, yet the driver sets each of them up: a part should have none.
int TrianglesWithoutArea(const Model& model) {
    int flat = 0;
    const auto& v = model.Vertices();
    const auto& i = model.Indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vec3 face = glm::cross(v[i[t + 1]].position - v[i[t]].position, v[i[t + 2]].position - v[i[t]].position);
        if (glm::length(face) < 1e-9f) ++flat;
    }
    return flat;
}

struct PartCase {
    const char* name;
    std::function<void(ModelBuilder&)> add;
    Vec3 low;
    Vec3 high;
    float volume;
    float volumeTolerance;
};

TEST(ModelBuilder, EveryPartIsClosedFacesOutwardAndHasThePromisedSize) {
    const Vec2 lathe[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.25f, 1.5f}, {0.0f, 1.5f}};
    // An L seen from the side: a concave outline.
    const Vec2 outline[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const float pi = 3.14159265f;
    const PartCase cases[] = {
        {"sharp box", [](ModelBuilder& b) { b.Box({}, {2, 1, 4}, kSteel); }, {-1, -0.5f, -2}, {1, 0.5f, 2}, 8, 1e-3f},
        {"bevelled box", [](ModelBuilder& b) { b.Box({}, {2, 2, 2}, kSteel, 0.2f); }, {-1, -1, -1}, {1, 1, 1}, 8, 0.2f},
        {"cylinder laid along z", [](ModelBuilder& b) { b.Cylinder({{0, 0, 1}, kAlongZ}, 0.5f, 2, kSteel, 32); },
         {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 2}, pi * 0.25f * 2, 0.03f},
        {"bar from point to point", [](ModelBuilder& b) { b.Bar({1, 0, 0}, {1, 2, 2}, 0.1f, kSteel, 32); },
         {0.9f, -0.0707f, -0.0707f}, {1.1f, 2.0707f, 2.0707f}, pi * 0.01f * std::sqrt(8.0f), 0.03f},
        {"lathe", [&](ModelBuilder& b) { b.Lathe({}, lathe, kWood, 24); }, {-0.5f, 0, -0.5f}, {0.5f, 1.5f, 0.5f},
         pi * 0.25f + pi * 0.5f / 3 * (0.25f + 0.125f + 0.0625f), 0.05f},
        {"concave extrusion", [&](ModelBuilder& b) { b.Extrude({}, outline, 0.5f, kWood); }, {-0.25f, 0, 0},
         {0.25f, 3, 2}, 4 * 0.5f, 1e-3f},
        {"ellipsoid", [](ModelBuilder& b) { b.Ellipsoid({}, {1, 2, 0.5f}, kSteel, 32, 16); }, {-1, -2, -0.5f}, {1, 2, 0.5f},
         4.0f / 3 * pi, 0.1f},
    };
    for (const PartCase& part : cases) {
        SCOPED_TRACE(part.name);
        ModelBuilder builder;
        part.add(builder);
        const auto model = builder.Build(part.name);
        ASSERT_FALSE(model->Indices().empty());
        EXPECT_LT(glm::length(model->BoundsMin() - part.low), 1e-3f);
        EXPECT_LT(glm::length(model->BoundsMax() - part.high), 1e-3f);
        EXPECT_NEAR(EnclosedVolume(*model), part.volume, part.volume * part.volumeTolerance + 1e-4f);
        EXPECT_EQ(TrianglesFacingAgainstTheirNormals(*model), 0);
        EXPECT_EQ(TrianglesWithoutArea(*model), 0);
        for (const ModelVertex& v : model->Vertices()) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    }
}

TEST(ModelBuilder, PartsKeepTheirMaterialsAndFramesNest) {
    ModelBuilder builder;
    builder.Push({{0, 1, 0}, {0, 90, 0}});
    builder.Box({{0, 0, 1}}, Vec3(0.2f), kSteel);
    builder.Pop();
    builder.Box({{5, 0, 0}}, Vec3(0.2f), kWood);
    const auto model = builder.Build("two parts");
    Vec3 steelCentre{0};
    Vec3 woodCentre{0};
    int steel = 0;
    int wood = 0;
    for (const ModelVertex& v : model->Vertices()) {
        if (v.color == kSteel.color) {
            steelCentre += v.position;
            ++steel;
            EXPECT_EQ(v.pattern, SurfacePattern::None);
        } else {
            EXPECT_EQ(v.color, kWood.color);
            EXPECT_EQ(v.pattern, SurfacePattern::Noise);
            woodCentre += v.position;
            ++wood;
        }
    }
    ASSERT_GT(steel, 0);
    ASSERT_GT(wood, 0);
    // A quarter turn about Y carries the frame's forward (+Z) to +X.
    EXPECT_LT(glm::length(steelCentre / static_cast<float>(steel) - Vec3(1, 1, 0)), 1e-4f);
    EXPECT_LT(glm::length(woodCentre / static_cast<float>(wood) - Vec3(5, 0, 0)), 1e-4f);
    EXPECT_NEAR(model->Radius(), glm::length(Vec3(5.1f, 0.1f, 0.1f)), 1e-3f);
}

TEST(ModelBuilder, DegenerateInputGivesNoBrokenTriangles) {
    ModelBuilder builder;
    const Vec2 line[] = {{0, 0}, {1, 1}};
    const Vec2 point[] = {{0.3f, 0.3f}};
    builder.Extrude({}, line, 1, kSteel).Lathe({}, point, kSteel).Ellipsoid({}, Vec3(1), kSteel, 2, 1);
    EXPECT_TRUE(builder.Empty());
    // Indices past the end are dropped when the model is made.
    const auto model = Model::Make("bad", {ModelVertex{}, ModelVertex{}, ModelVertex{}}, {0, 1, 2, 0, 1, 7});
    EXPECT_EQ(model->TriangleCount(), 1u);
}

TEST(Model, TheLevelDrawnIsTheLightestWhoseSizeThePictureIsUnder) {
    const auto detailed = ModelBuilder().Box({}, Vec3(1), kSteel, 0.1f).Build("crate");
    const auto middle = ModelBuilder().Box({}, Vec3(1), kSteel, 0.05f).Build("crate.middle");
    const auto far = ModelBuilder().Box({}, Vec3(1), kSteel).Build("crate.far");
    // Given out of order, and with an empty level that must be left out.
    const auto levelled = Model::WithLevels(*detailed, {{12, far}, {30, nullptr}, {40, middle}});
    ASSERT_EQ(levelled->LighterLevels().size(), 2u);
    EXPECT_EQ(levelled->TriangleCount(), detailed->TriangleCount());
    EXPECT_EQ(levelled->Name(), "crate");
    EXPECT_NE(levelled->Id(), detailed->Id()) << "the GPU copies are keyed by id";
    const struct {
        float pictureRadius;
        const Model* drawn;
    } cases[] = {{1e9f, levelled.get()}, {40.0f, levelled.get()}, {39.9f, middle.get()}, {12.0f, middle.get()},
                 {11.9f, far.get()},    {0.0f, far.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictureRadius);
        EXPECT_EQ(&levelled->AtPictureRadius(c.pictureRadius), c.drawn);
    }
    EXPECT_EQ(&detailed->AtPictureRadius(0.0f), detailed.get()) << "a model without levels is always itself";
}

TEST(ModelCache, OneModelPerNameBuiltOnce) {
    ModelCache cache;
    int builds = 0;
    const auto build = [&] {
        ++builds;
        return ModelBuilder().Box({}, Vec3(1), kSteel).Build("crate");
    };
    const auto first = cache.Find("crate", build);
    const auto second = cache.Find("crate", build);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(builds, 1);
    EXPECT_NE(cache.Find("other crate", build).get(), first.get());
    EXPECT_EQ(builds, 2);
}

// An empty model that should have a shape is worth a log line; an optional part some things lack is not.
TEST(ModelCache, AnEmptyModelIsReportedOnlyWhenItWasNeeded) {
    const struct {
        ModelCache::Need need;
        int64_t lines;
    } cases[] = {{ModelCache::Need::Required, 1}, {ModelCache::Need::Optional, 0}};
    for (const auto& c : cases) {
        ModelCache cache;
        Log::Clear();
        cache.Find("nothing", [] { return ModelBuilder().Build("nothing"); }, c.need);
        EXPECT_EQ(Log::Count("Model 'nothing' came out empty; it is not drawn"), c.lines);
    }
}

}  // namespace
}  // namespace engine
