// The 3D pass: sky gradient, then every instance lit by one sun and fogged, one instanced draw per mesh.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/render/InstanceData.h"
#include "platform/backend/sdl/render/RenderTypes.h"
#include "platform/backend/sdl/render/ShaderProgram.h"
#include "platform/backend/sdl/window/Viewport.h"

namespace engine::sdl {

class MeshLibrary;
struct GpuMesh;

class SceneRenderer {
    struct Token {};

public:
    // The library must outlive the renderer. Returns null and fills error when a shader fails to build.
    static std::unique_ptr<SceneRenderer> Create(MeshLibrary& meshes, std::string& error);
    SceneRenderer(Token, MeshLibrary& meshes, std::unique_ptr<ShaderProgram> sky,
                  std::unique_ptr<ShaderProgram> lit);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the target and draws the whole picture; instances are opaque.
    void Render(const CameraView& camera, const LightSetup& light, std::span<const DrawInstance> instances,
                const Viewport& target);
    // Keeps the picture and clears only depth, then draws the instances over it: a second camera on the
    // screen, the weapon in hand.
    void RenderOver(const CameraView& camera, const LightSetup& light, std::span<const DrawInstance> instances,
                    const Viewport& target);
    // Draw calls issued by the last Render or RenderOver (the sky counts as one).
    int LastDrawCalls() const { return drawCalls; }
    // CPU time of sorting the instances into per-mesh batches in the last Render or RenderOver, so a caller
    // timing the call can tell it from the GL work.
    double LastSortMilliseconds() const { return sortMilliseconds; }

private:
    void DrawSky(const CameraView& camera, const LightSetup& light);
    void SortIntoBatches(std::span<const DrawInstance> instances, glm::vec3 eye);
    void DrawBatches(const CameraView& camera, const LightSetup& light);
    void DrawBatch(const GpuMesh& mesh, const std::vector<InstanceData>& batch);

    // The instances of one model, kept between frames so the hot path does not allocate.
    struct ModelBatch {
        const GpuMesh* mesh = nullptr;
        std::vector<InstanceData> instances;
    };

    MeshLibrary& meshes;
    std::unique_ptr<ShaderProgram> skyShader;
    std::unique_ptr<ShaderProgram> litShader;
    unsigned skyVertexArray = 0;
    std::array<std::vector<InstanceData>, static_cast<size_t>(MeshKind::Count)> batches;
    std::unordered_map<uint64_t, ModelBatch> modelBatches;
    int drawCalls = 0;
    double sortMilliseconds = 0;
};

}  // namespace engine::sdl
