// The coarse copies of models: fewer triangles, the same outline and colours, and no cracks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/backend/sdl/render/MeshLibrary.h"
#include "platform/backend/sdl/render/MeshSimplifier.h"
#include "platform/engine/render/ModelBuilder.h"

namespace engine::sdl {
namespace {

using Point = std::tuple<long, long, long>;

// Corners are compared to a tenth of a millimetre: the builder works shared corners out face by face.
Point PointOf(const MeshVertex& vertex) {
    const glm::vec3 p = glm::round(vertex.position * 1e4f);
    return {std::lround(p.x), std::lround(p.y), std::lround(p.z)};
}

// A closed surface: every edge between two corners is walked once each way (by position, as flat faces
// keep their own copies of shared corners).
int UnmatchedEdges(const MeshData& mesh) {
    std::map<std::pair<Point, Point>, int> walks;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (int corner = 0; corner < 3; ++corner) {
            const Point from = PointOf(mesh.vertices[mesh.indices[i + corner]]);
            const Point to = PointOf(mesh.vertices[mesh.indices[i + (corner + 1) % 3]]);
            ++walks[{from, to}];
            --walks[{to, from}];
        }
    }
    int unmatched = 0;
    for (const auto& [edge, count] : walks) unmatched += count != 0 ? 1 : 0;
    return unmatched;
}

TEST(MeshSimplifier, CoarseCopyHasFewerTrianglesTheSameSizeAndColoursAndStaysClosed) {
    const Material cloth{{0.3f, 0.4f, 0.2f, 1.0f}};
    const Material boot{{0.1f, 0.1f, 0.1f, 1.0f}};
    ModelBuilder builder;
    builder.Box({}, {0.4f, 0.6f, 0.3f}, cloth, 0.04f);
    builder.Box({{0.0f, -0.35f, 0.05f}}, {0.2f, 0.1f, 0.3f}, boot, 0.02f);
    builder.Ellipsoid({{0.0f, 0.4f, 0.0f}}, glm::vec3(0.12f), cloth, 12, 6);
    const auto model = builder.Build("simplifier test");
    const MeshData full = MeshLibrary::ToMeshData(*model);
    ASSERT_EQ(UnmatchedEdges(full), 0) << "the test's model is closed to begin with";

    const MeshData coarse = MeshSimplifier::Simplified(full, 0.06f);
    EXPECT_LT(coarse.indices.size() * 4, full.indices.size() * 3) << "bevels and the ball's many facets merge away";
    EXPECT_EQ(UnmatchedEdges(coarse), 0) << "merged corners leave no crack";
    glm::vec3 fullLow{1e9f}, fullHigh{-1e9f}, low{1e9f}, high{-1e9f};
    for (const MeshVertex& v : full.vertices) {
        fullLow = glm::min(fullLow, v.position);
        fullHigh = glm::max(fullHigh, v.position);
    }
    std::set<float> reds;
    for (const uint32_t index : coarse.indices) {
        ASSERT_LT(index, coarse.vertices.size());
        const MeshVertex& v = coarse.vertices[index];
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        reds.insert(v.color.r);
    }
    EXPECT_LT(glm::length(low - fullLow), 0.06f);
    EXPECT_LT(glm::length(high - fullHigh), 0.06f);
    EXPECT_EQ(reds.size(), 2u) << "both parts keep their colour";
    EXPECT_EQ(MeshSimplifier::Simplified(full, 0.0f).indices.size(), full.indices.size()) << "no cell, no change";
}

}  // namespace
}  // namespace engine::sdl
