// Builds the procedural unit meshes on the CPU, so their geometry can be checked without a GPU.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/render/RenderTypes.h"

namespace engine::sdl {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    // A model part's own colour; the unit meshes are white and take the instance's colour.
    glm::vec4 color{1.0f};
    // x: the part's surface pattern, or -1 for the instance's; y: emission; z: 1 where the instance colour
    // tints the part; w is spare.
    glm::vec4 material{-1.0f, 0.0f, 1.0f, 0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    // Counter-clockwise seen from outside, so back faces can be culled.
    std::vector<uint32_t> indices;
};

// Every mesh is centred on the origin: the box, cylinder and sphere fit a 1 m cube, the capsule is 1 m wide
// and 2 m tall like a standing character, the plane is 1 m x 1 m in XZ facing +Y.
class MeshBuilder {
public:
    static MeshData Build(MeshKind kind);
    // The round meshes with fewer facets, for when they are small on the picture; the flat ones as they are.
    static MeshData BuildCoarse(MeshKind kind);
    static MeshData Box();
    static MeshData Cylinder(int segments);
    static MeshData Capsule(int segments, int ringsPerCap);
    static MeshData Sphere(int segments, int rings);
    static MeshData Plane();
};

}  // namespace engine::sdl
