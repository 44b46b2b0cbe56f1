// Uploads every procedural mesh once and keeps its vertex array, ready for instanced drawing; models are
// uploaded the first time they are drawn and kept for the run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/backend/sdl/render/RenderTypes.h"

namespace engine::sdl {

struct MeshData;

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
    // The mesh with fewer facets, for an instance small on the picture.
    const GpuMesh& CoarseMesh(MeshKind kind) const { return coarseMeshes[static_cast<size_t>(kind)]; }
    // The model's GPU copy, uploaded now when it is new.
    const GpuMesh& ModelMesh(const engine::Model& model);
    // A coarser copy of the model for when it is small on the picture, made and uploaded now when it is
    // new; null when simplifying it saves too little (the model's own mesh is drawn then).
    const GpuMesh* CoarseModelMesh(const engine::Model& model);
    size_t ModelCount() const { return models.size(); }
    // The model's vertices as the GPU reads them.
    static MeshData ToMeshData(const engine::Model& model);

private:
    std::array<GpuMesh, static_cast<size_t>(MeshKind::Count)> meshes;
    std::array<GpuMesh, static_cast<size_t>(MeshKind::Count)> coarseMeshes;
    std::unordered_map<uint64_t, GpuMesh> models;
    // Empty where the coarse copy would save too little to be worth its own draw.
    std::unordered_map<uint64_t, std::optional<GpuMesh>> coarseModels;
};

}  // namespace engine::sdl
