// Uploads every procedural mesh once and keeps its vertex array, ready for instanced drawing.
#pragma once

#include <array>
#include <cstddef>

#include "platform/backend/sdl/render/RenderTypes.h"

namespace engine::sdl {

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    // Refilled every frame with this mesh's InstanceData records; its attributes live in vertexArray.
    unsigned instanceBuffer = 0;
    int indexCount = 0;
};

// Needs a current GL context for its whole life.
class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    const GpuMesh& Mesh(MeshKind kind) const { return meshes[static_cast<size_t>(kind)]; }

private:
    std::array<GpuMesh, static_cast<size_t>(MeshKind::Count)> meshes;
};

}  // namespace engine::sdl
