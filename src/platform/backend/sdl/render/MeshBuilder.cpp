// Generates positions, normals and UVs for the shapes the game is built from.
#include "platform/backend/sdl/render/MeshBuilder.h"

#include <glm/gtc/constants.hpp>

namespace engine::sdl {

namespace {

constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 12;
constexpr int kCapsuleCapRings = 6;
constexpr int kCoarseSegments = 10;
constexpr int kCoarseSphereRings = 8;
constexpr int kCoarseCapsuleCapRings = 4;
constexpr float kRadius = 0.5f;
// Height of each cap's centre above or below the origin; adding kRadius puts the poles at y = 1
// and y = -1.
constexpr float kCapsuleHalfBody = 0.5f;

// Splits the quad along its a-c diagonal. The corners must come counter-clockwise as seen from
// outside, since both triangles keep that order.
void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A disc at height y facing up or down.
void AddCap(MeshData& mesh, int segments, float y, float facing) {
    // Taken before the push, so this is the centre vertex's own index, whatever the mesh already
    // holds.
    const auto centre = static_cast<uint32_t>(mesh.vertices.size());
    const glm::vec3 normal{0.0f, facing, 0.0f};
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    // Makes one rim vertex more than there are segments; the last lies on the first, so the
    // triangles below can use a + 1 without wrapping around.
    for (int i = 0; i <= segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float x = std::cos(angle);
        const float z = std::sin(angle);
        mesh.vertices.push_back({{x * kRadius, y, z * kRadius}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * z}});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(i);
        // The angle runs from +X towards +Z, which is clockwise seen from above, so the upward cap
        // swaps its rim vertices to face outward.
        if (facing > 0.0f) {
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        }
    }
}

// Rows of vertices around the Y axis, each row given by (radius, y, normal y, v); joined into quads.
struct Ring {
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up) in the ring's plane
    float v;
};

void AddLathe(MeshData& mesh, int segments, const std::vector<Ring>& rings) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    // The first column is repeated at the end with u = 1. With 16 segments there are 17 columns;
    // without the extra one the last quad would run its u from 15/16 back to 0.
    const auto columns = static_cast<uint32_t>(segments + 1);
    for (const Ring& ring : rings) {
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = glm::two_pi<float>() * u;
            const float x = std::cos(angle);
            const float z = std::sin(angle);
            // Turns the ring's flat normal around the Y axis. It does not depend on the radius, so
            // it still holds at a pole, where the ring shrinks to a point.
            const glm::vec3 normal = glm::normalize(glm::vec3(x * ring.normal.x, ring.normal.y, z * ring.normal.x));
            mesh.vertices.push_back({{x * ring.radius, ring.y, z * ring.radius}, normal, {u, ring.v}});
        }
    }
    // Written as row + 1 < size because size() - 1 would wrap to a huge number for an empty list.
    for (uint32_t row = 0; row + 1 < rings.size(); ++row) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // With 16 segments and first = 0, row 1 and i = 2 give lower = 17 + 2 = 19 and upper =
            // 36, the vertex directly above.
            const uint32_t lower = first + row * columns + i;
            const uint32_t upper = lower + columns;
            // Rows run bottom to top and angle runs towards +Z, so this order faces outward.
            AddQuad(mesh, lower, upper, upper + 1, lower + 1);
        }
    }
}

// Rings of a hemisphere of radius kRadius centred at centreY, from its pole to its equator or back.
void AppendHemisphere(std::vector<Ring>& rings, int ringCount, float centreY, bool top, float vFrom, float vTo) {
    // Adds ringCount + 1 rings, both ends included; ringCount must be at least 1, as it divides
    // below.
    for (int r = 0; r <= ringCount; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(ringCount);
        // Bottom cap: from the south pole (-90 degrees) up to the equator; top cap: equator up to the north pole.
        const float latitude = top ? t * glm::half_pi<float>() : (t - 1.0f) * glm::half_pi<float>();
        const float c = std::cos(latitude);
        const float s = std::sin(latitude);
        // On a sphere the direction from the centre is also the normal, so (c, s) serves for both.
        // For a bottom cap of 6 rings, r = 3 gives t = 0.5 and a latitude of -45 degrees.
        rings.push_back({kRadius * c, centreY + kRadius * s, {c, s}, vFrom + (vTo - vFrom) * t});
    }
}

}  // namespace

MeshData MeshBuilder::Build(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return Box();
        case MeshKind::Cylinder: return Cylinder(kRoundSegments);
        case MeshKind::Capsule: return Capsule(kRoundSegments, kCapsuleCapRings);
        case MeshKind::Sphere: return Sphere(kRoundSegments, kSphereRings);
        case MeshKind::Plane: return Plane();
        // Count is not a shape and yields an empty mesh.
        case MeshKind::Count: break;
    }
    return {};
}

MeshData MeshBuilder::BuildCoarse(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cylinder: return Cylinder(kCoarseSegments);
        case MeshKind::Capsule: return Capsule(kCoarseSegments, kCoarseCapsuleCapRings);
        case MeshKind::Sphere: return Sphere(kCoarseSegments, kCoarseSphereRings);
        default: return Build(kind);
    }
}

MeshData MeshBuilder::Box() {
    MeshData mesh;
    // Each face: its normal and the two in-plane axes chosen so that u x v points along the normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        const glm::vec3 n = face[0];
        const glm::vec3 u = face[1];
        const glm::vec3 v = face[2];
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Each face gets four vertices of its own, since corners shared between faces would need
        // three different normals.
        for (const glm::vec2& c : corners) {
            // Shifts the corner from 0..1 to -0.5..0.5 along each axis. On the +X face, corner (0,
            // 0) becomes (0.5, -0.5, 0.5).
            const glm::vec3 p = 0.5f * n + (c.x - 0.5f) * u + (c.y - 0.5f) * v;
            mesh.vertices.push_back({p, n, {c.x, 1.0f - c.y}});
        }
        AddQuad(mesh, base, base + 1, base + 2, base + 3);
    }
    return mesh;
}

MeshData MeshBuilder::Cylinder(int segments) {
    MeshData mesh;
    // Two rings are enough for a straight wall. The caps add their own rim vertices with vertical
    // normals, which keeps the edge sharp under lighting.
    AddLathe(mesh, segments, {{kRadius, -0.5f, {1, 0}, 1.0f}, {kRadius, 0.5f, {1, 0}, 0.0f}});
    AddCap(mesh, segments, 0.5f, 1.0f);
    AddCap(mesh, segments, -0.5f, -1.0f);
    return mesh;
}

MeshData MeshBuilder::Capsule(int segments, int ringsPerCap) {
    MeshData mesh;
    std::vector<Ring> rings;
    // The bottom cap must come first, as AddLathe expects rows from bottom to top. It ends at the
    // equator at y = -0.5 and the next one starts at y = 0.5, so the quads joining those two rings
    // form the body, with v from 0.75 to 0.25.
    AppendHemisphere(rings, ringsPerCap, -kCapsuleHalfBody, false, 1.0f, 0.75f);
    AppendHemisphere(rings, ringsPerCap, kCapsuleHalfBody, true, 0.25f, 0.0f);
    AddLathe(mesh, segments, rings);
    return mesh;
}

MeshData MeshBuilder::Sphere(int segments, int rings) {
    MeshData mesh;
    std::vector<Ring> lathe;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        // Runs from the south pole to the north pole: with 12 rings, r = 0 is -90 degrees, r = 6
        // the equator and r = 12 is +90 degrees.
        const float latitude = (t - 0.5f) * glm::pi<float>();
        const float c = std::cos(latitude);
        const float s = std::sin(latitude);
        lathe.push_back({kRadius * c, kRadius * s, {c, s}, 1.0f - t});
    }
    AddLathe(mesh, segments, lathe);
    return mesh;
}

MeshData MeshBuilder::Plane() {
    MeshData mesh;
    const glm::vec3 up{0, 1, 0};
    // The corners run counter-clockwise seen from above, so the plane's front is its upper side.
    mesh.vertices = {{{-0.5f, 0, 0.5f}, up, {0, 1}},
                     {{0.5f, 0, 0.5f}, up, {1, 1}},
                     {{0.5f, 0, -0.5f}, up, {1, 0}},
                     {{-0.5f, 0, -0.5f}, up, {0, 0}}};
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

}  // namespace engine::sdl
