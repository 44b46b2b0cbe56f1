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
    static MeshData Box();
    static MeshData Cylinder(int segments);
    static MeshData Capsule(int segments, int ringsPerCap);
    static MeshData Sphere(int segments, int rings);
    static MeshData Plane();
};

}  // namespace engine::sdl
