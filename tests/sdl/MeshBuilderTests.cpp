// Geometry of the procedural meshes: valid indices, unit normals, outward winding, the promised size.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/sdl/render/MeshBuilder.h"

namespace engine::sdl {
namespace {

// halfExtent is the box the mesh must fill around the origin. closed is false for the plane
// because it lies at y = 0 with normals along y, so the dot of normal and position would be 0 and
// fail the outward check.
struct MeshCase {
    MeshKind kind;
    const char* name;
    glm::vec3 halfExtent;
    bool closed;
};

TEST(MeshBuilder, EveryMeshIsWellFormedAndFacesOutward) {
    const MeshCase cases[] = {
        {MeshKind::Box, "box", glm::vec3(0.5f), true},
        {MeshKind::Cylinder, "cylinder", glm::vec3(0.5f), true},
        {MeshKind::Capsule, "capsule", {0.5f, 1.0f, 0.5f}, true},
        {MeshKind::Sphere, "sphere", glm::vec3(0.5f), true},
        {MeshKind::Plane, "plane", {0.5f, 0.0f, 0.5f}, false},
    };
    // The coarse meshes (for things small on the picture) keep the shape within a few centimetres and
    // have fewer triangles where they are round.
    for (const bool coarse : {false, true})
    for (const MeshCase& mesh : cases) {
        SCOPED_TRACE(std::string(mesh.name) + (coarse ? ", coarse" : ""));
        const MeshData data = coarse ? MeshBuilder::BuildCoarse(mesh.kind) : MeshBuilder::Build(mesh.kind);
        const size_t fullIndices = MeshBuilder::Build(mesh.kind).indices.size();
        const bool round = mesh.kind != MeshKind::Box && mesh.kind != MeshKind::Plane;
        // Both sides must agree: a full mesh compared with itself, or a coarse box or plane, must
        // not come out smaller, while a coarse round mesh must.
        EXPECT_EQ(data.indices.size() < fullIndices, coarse && round);
        const float extentTolerance = coarse ? 0.03f : 1e-4f;
        ASSERT_FALSE(data.indices.empty());
        ASSERT_EQ(data.indices.size() % 3, 0u);
        glm::vec3 low{1e9f};
        glm::vec3 high{-1e9f};
        for (const MeshVertex& v : data.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f);
            // Each closed shape is convex around the origin, so an outward normal always has a
            // positive dot product with its own position.
            if (mesh.closed) {
                EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << "normals point out of the shape";
            }
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        // Checking both ends catches a shape of the right size that sits off centre. The length
        // joins the errors of all three axes.
        EXPECT_LT(glm::length(high - mesh.halfExtent), extentTolerance);
        EXPECT_LT(glm::length(low + mesh.halfExtent), extentTolerance);

        int facingWrongWay = 0;
        for (size_t i = 0; i < data.indices.size(); i += 3) {
            // These stop the test before the references below could reach past the vertices.
            ASSERT_LT(data.indices[i], data.vertices.size());
            ASSERT_LT(data.indices[i + 1], data.vertices.size());
            ASSERT_LT(data.indices[i + 2], data.vertices.size());
            const MeshVertex& a = data.vertices[data.indices[i]];
            const MeshVertex& b = data.vertices[data.indices[i + 1]];
            const MeshVertex& c = data.vertices[data.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // Triangles squeezed to a point at a pole have no facing.
            if (glm::length(face) < 1e-7f) {
                continue;
            }
            // The cross product follows the winding and the summed normals give the outside; a
            // right angle counts as wrong too. Counting first gives one message per mesh.
            facingWrongWay += glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f ? 1 : 0;
        }
        EXPECT_EQ(facingWrongWay, 0) << "counter-clockwise seen from outside, or back-face culling hides it";
    }
}

}  // namespace
}  // namespace engine::sdl
