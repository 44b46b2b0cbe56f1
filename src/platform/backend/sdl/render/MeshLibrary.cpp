// Puts the builder's meshes on the GPU with the per-instance attributes the scene shader reads.
#include "platform/backend/sdl/render/MeshLibrary.h"

#include <GLES3/gl3.h>

#include "platform/backend/sdl/render/InstanceData.h"
#include "platform/backend/sdl/render/MeshBuilder.h"
#include "platform/backend/sdl/render/MeshSimplifier.h"
#include "platform/backend/sdl/render/WorldDrawList.h"
#include "platform/engine/render/Model.h"

namespace engine::sdl {

namespace {

constexpr GLuint kPositionLocation = 0;
constexpr GLuint kNormalLocation = 1;
constexpr GLuint kUvLocation = 2;
constexpr GLuint kVertexColorLocation = 9;
constexpr GLuint kMaterialLocation = 10;
// A coarse copy merges vertices closer than this share of the model's radius; it is used only where it
// has at most this share of the model's triangles.
constexpr float kCoarseCellShare = 1.0f / 10.0f;
constexpr float kWorthwhileShare = 0.8f;

// With a buffer bound, GL reads this pointer argument as a byte offset into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the vertex
// array and the vertex buffer must be bound beforehand.
void DescribeVertices() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kPositionLocation);
    glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormalLocation);
    glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUvLocation);
    glVertexAttribPointer(kUvLocation, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kVertexColorLocation);
    glVertexAttribPointer(kVertexColorLocation, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(kMaterialLocation);
    glVertexAttribPointer(kMaterialLocation, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, material)));
}

// Needs the instance buffer bound to GL_ARRAY_BUFFER, for the same reason as the vertex layout.
void DescribeInstances() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // A mat4 attribute takes four consecutive locations, one per column.
    for (GLuint column = 0; column < 4; ++column) {
        // The columns take locations 3 to 6, right up to the colour at 7, so moving one of these
        // constants can make them overlap. Column 2, for example, sits at location 5, 32 bytes
        // into the matrix.
        const GLuint location = kInstanceModelLocation + column;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(kInstanceColorLocation);
    glVertexAttribPointer(kInstanceColorLocation, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(InstanceData, color)));
    glVertexAttribDivisor(kInstanceColorLocation, 1);
    glEnableVertexAttribArray(kInstanceParamsLocation);
    glVertexAttribPointer(kInstanceParamsLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(InstanceData, params)));
    glVertexAttribDivisor(kInstanceParamsLocation, 1);
}

GpuMesh Upload(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glGenBuffers(1, &mesh.instanceBuffer);
    // Bound before the rest because it records the attribute layouts and the index buffer binding
    // made below.
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    DescribeVertices();
    // This buffer gets a layout here but no storage; it has to be filled before an instanced draw
    // reads from it.
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    DescribeInstances();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Unbinding the vertex array first lets it keep its index buffer. The GL_ARRAY_BUFFER binding
    // is not part of it and is cleared separately.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mesh.indexCount = static_cast<int>(data.indices.size());
    return mesh;
}

// Leaves the old names in the struct, so a mesh must not be used after this. The GL context has to
// be current.
void Release(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    const GLuint buffers[] = {mesh.vertexBuffer, mesh.indexBuffer, mesh.instanceBuffer};
    glDeleteBuffers(3, buffers);
}

}  // namespace

MeshData MeshLibrary::ToMeshData(const engine::Model& model) {
    MeshData data;
    data.vertices.reserve(model.Vertices().size());
    for (const engine::ModelVertex& v : model.Vertices()) {
        const auto pattern = static_cast<float>(WorldDrawList::PatternOf(v.pattern));
        // Model vertices get a zero uv here, and the tinted flag becomes 1 or 0 because the
        // material travels as four floats.
        data.vertices.push_back({v.position, v.normal, {0.0f, 0.0f}, {v.color.r, v.color.g, v.color.b, v.color.a},
                                 {pattern, v.emission, v.tinted ? 1.0f : 0.0f, 0.0f}});
    }
    data.indices = model.Indices();
    return data;
}

const GpuMesh& MeshLibrary::ModelMesh(const engine::Model& model) {
    // The cache goes by the model's id, so changed geometry under the same id would still get the
    // mesh uploaded first.
    const auto found = models.find(model.Id());
    if (found != models.end()) return found->second;
    return models.emplace(model.Id(), Upload(ToMeshData(model))).first->second;
}

const GpuMesh* MeshLibrary::CoarseModelMesh(const engine::Model& model) {
    auto found = coarseModels.find(model.Id());
    if (found == coarseModels.end()) {
        const MeshData full = ToMeshData(model);
        // The merging distance grows with the model: a radius of 2 gives cells of 0.2.
        const MeshData coarse = MeshSimplifier::Simplified(full, model.Radius() * kCoarseCellShare);
        std::optional<GpuMesh> uploaded;
        // A full mesh of 3000 indices accepts a coarse one of up to 2400. The empty test is needed
        // because a model merged down to nothing would pass the share test.
        if (!coarse.indices.empty() && static_cast<float>(coarse.indices.size()) <= static_cast<float>(full.indices.size()) * kWorthwhileShare) {
            uploaded = Upload(coarse);
        }
        // A rejected copy is stored too, as an empty entry, so the costly simplification runs once
        // per model id and not on each call.
        found = coarseModels.emplace(model.Id(), uploaded).first;
    }
    // Null means no worthwhile coarse copy exists; the pointer otherwise refers to the cache's own
    // entry, which the library releases.
    return found->second ? &*found->second : nullptr;
}

// Needs a current GL context. The array index is the MeshKind value in both arrays, so a kind's
// full and coarse meshes share one index. Box and plane are uploaded twice, as their coarse build
// is the full one, and each upload has its own instance buffer.
MeshLibrary::MeshLibrary() {
    for (size_t kind = 0; kind < meshes.size(); ++kind) {
        meshes[kind] = Upload(MeshBuilder::Build(static_cast<MeshKind>(kind)));
        coarseMeshes[kind] = Upload(MeshBuilder::BuildCoarse(static_cast<MeshKind>(kind)));
    }
}

// Has to run while the GL context that holds these objects is still current.
MeshLibrary::~MeshLibrary() {
    for (GpuMesh& mesh : meshes) Release(mesh);
    for (GpuMesh& mesh : coarseMeshes) Release(mesh);
    for (auto& [id, mesh] : models) Release(mesh);
    for (auto& [id, mesh] : coarseModels) {
        // Empty entries mark models without a coarse copy and own no GL objects.
        if (mesh) Release(*mesh);
    }
}

}  // namespace engine::sdl
