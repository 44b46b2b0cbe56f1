// The 3D pass: the sun's shadow map, every solid instance lit, shadowed and fogged (one instanced draw per
// mesh), the sky with its clouds behind them, then see-through and glowing effects over the picture.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/render/InstanceData.h"
#include "platform/backend/sdl/render/RenderTypes.h"
#include "platform/backend/sdl/render/ShadowFootprints.h"
#include "platform/backend/sdl/render/SurfaceBaker.h"
#include "platform/backend/sdl/render/SurfaceTextures.h"
#include "platform/backend/sdl/render/ShaderProgram.h"
#include "platform/backend/sdl/window/Viewport.h"

namespace engine::sdl {

class MeshLibrary;
struct GpuMesh;
class ShadowLayers;

class SceneRenderer {
    struct Token {};

public:
    struct Programs {
        std::unique_ptr<ShaderProgram> sky;
        std::unique_ptr<ShaderProgram> domeSky;
        std::unique_ptr<ShaderProgram> litPerVertex;
        std::unique_ptr<ShaderProgram> lit;
        std::unique_ptr<ShaderProgram> litShadowed;
        std::unique_ptr<ShaderProgram> litStillShadowed;
        std::unique_ptr<ShaderProgram> depth;
    };

    // The library must outlive the renderer. Its shaders are built when first drawn with; one the driver
    // refuses is reported in the log then, and what it would draw is left out.
    static std::unique_ptr<SceneRenderer> Create(MeshLibrary& meshes);
    SceneRenderer(Token, MeshLibrary& meshes, Programs programs);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the casters into a shadow map of `mapSize` texels as the sun sees them: the still ones only when
    // their signature or the sun's view changed since they were last drawn, the moving ones every time.
    // Returns false when no shadow map of that size can be had; the world is then drawn unshadowed.
    bool RenderShadows(const glm::mat4& sunViewProjection, const ShadowCasters& casters, int mapSize);
    // Whether the last RenderShadows drew the still casters again.
    bool LastShadowsRedrewStill() const { return redrewStillShadows; }
    // Clears the target and draws the whole picture. With `light.shadows` the last RenderShadows applies.
    // A layer in front (the weapon in hand) is drawn in front of everything in the same light.
    void Render(const CameraView& camera, const LightSetup& light, std::span<const DrawInstance> instances,
                const Viewport& target, const InFrontLayer* inFront = nullptr);
    // Keeps the picture and clears only depth, then draws the instances over it: a second camera on the
    // screen, the weapon in hand.
    void RenderOver(const CameraView& camera, const LightSetup& light, std::span<const DrawInstance> instances,
                    const Viewport& target);
    // Draw calls issued by the last RenderShadows, Render or RenderOver (the sky counts as one).
    int LastDrawCalls() const { return drawCalls; }
    // Triangles handed to GL by every draw so far, instances counted one by one: what the frame costs the
    // vertex stage.
    uint64_t TrianglesSent() const { return trianglesSent; }
    // CPU time of sorting the instances into per-mesh batches in the last call, so a caller timing the call
    // can tell it from the GL work.
    double LastSortMilliseconds() const { return sortMilliseconds; }
    // Whether drawing the world now would wait for its surface pictures to be painted.
    bool SurfacesPending() const { return surfaces.WouldWait(); }

private:
    static constexpr size_t kMeshes = static_cast<size_t>(MeshKind::Count);
    static constexpr size_t kBlends = 3;

    void DrawSky(const CameraView& camera, const LightSetup& light);
    // The low quality's sky: the dome coloured at its corners.
    void DrawDomeSky(const CameraView& camera, const LightSetup& light);
    // Every other quality's: a ray per pixel, with the drifting clouds and the sun's disc.
    void DrawCloudedSky(const CameraView& camera, const LightSetup& light);
    static void SetSkyColours(const ShaderProgram& sky, const LightSetup& light);
    // Which of the sun's shadow layers a solid instance's pixels read: both, the still casters' only (no
    // moving caster's shadow can fall on it), none (it lies wholly outside the shadows' circle, or is a floor
    // in full sun), or the moving casters' only (a floor no still caster shades).
    enum class ShadowReads : int { Both, StillOnly, None, MovingOnly };
    // Where this frame's world can be shadowed: the circle on the ground around the map's focus outside which
    // no pixel is, and the squares of the map (its texture coordinates) the moving casters' shadows cover.
    struct ShadowReach {
        glm::vec2 focus{0.0f};
        float radius = 0;
        glm::mat4 shadowMatrix{1.0f};
        // Texture units of the map per metre.
        float perMetre = 0;
        // Lowest and highest corners of each moving caster's square; none when they are not known (every
        // instance in the circle then reads both layers).
        const std::vector<glm::vec4>* movingSquares = nullptr;
        // Where the shadows of both layers fall on level ground, when known for the maps read.
        const ShadowFootprints* footprints = nullptr;
        ShadowReads ReadsOf(const DrawInstance& instance) const;
        // A floor reads only the layers whose casters' shadows can fall on it.
        ShadowReads FloorReadsOf(const DrawInstance& floor) const;
    };
    static float ShadowFadeEnd(const LightSetup& light);
    // With `reach`, the solid instances that need fewer shadow reads go into batches of their own.
    void SortIntoBatches(std::span<const DrawInstance> instances, glm::vec3 eye, const ShadowReach* reach = nullptr);
    void DrawBatches(const CameraView& camera, const LightSetup& light, BlendMode blend);
    // The batches of one blend with a program that was built and is in use.
    void DrawBatchesWith(const ShaderProgram& shader, const CameraView& camera, const LightSetup& light, BlendMode blend);
    void SetLitUniforms(const ShaderProgram& shader, const CameraView& camera, const LightSetup& light) const;
    void DrawBatch(const std::vector<InstanceData>& batch, MeshKind kind);
    void DrawBatch(const std::vector<InstanceData>& batch, const GpuMesh& mesh);
    // Which of a tier's model batches a draw takes: all, or those near the eye or far from it.
    enum class ModelRange { All, Near, Distant };
    // Every model's solid instances of one shadow tier, with the height its corner darkening starts from.
    void DrawModels(int bottomUniform, ShadowReads reads = ShadowReads::Both, ModelRange range = ModelRange::All);
    // The solid instances that read fewer shadow layers, with the program that reads just those.
    void DrawWithFewerReads(ShadowReads reads, const CameraView& camera, const LightSetup& light);
    // The floors (the ground's tiles, the meadow), each shadow tier with the program that reads just its
    // layers: after everything that stands on them, which hides some of their pixels. Without a camera, into
    // the bound shadow map with the program in use.
    void DrawFloors(const CameraView* camera, const LightSetup* light);
    // Puts a lit program in use for solid instances with this frame's light; gives its uniform for the
    // height a mesh's corner darkening starts from, or none when the program cannot be had.
    std::optional<int> UseForSolids(const ShaderProgram& shader, const CameraView& camera, const LightSetup& light);
    // The lit program for instances of a shadow tier in this light.
    const ShaderProgram& LitProgramFor(ShadowReads reads, const LightSetup& light) const;
    // The solid casters into the bound shadow map, with the depth program in use.
    void DrawCasters(std::span<const DrawInstance> casters);

    // The instances of one model, kept between frames so the hot path does not allocate.
    struct ModelBatch {
        const GpuMesh* mesh = nullptr;
        float bottom = 0;
        ShadowReads reads = ShadowReads::Both;
        // Farther than kDistantMetres from the eye (hills, trees past the walls): drawn after the near
        // primitives, which hide much of them.
        bool distant = false;
        std::vector<InstanceData> instances;
    };

    MeshLibrary& meshes;
    Programs programs;
    unsigned skyVertexArray = 0;
    SurfaceTextures surfaces;
    // What this frame's draws sample: the full pictures, or their 8x8 sketches until those are painted.
    unsigned surfaceTexture = 0;
    std::unique_ptr<ShadowLayers> shadows;
    bool shadowsReady = false;
    bool redrewStillShadows = false;
    std::array<std::array<std::vector<InstanceData>, kBlends>, kMeshes> batches;
    // Solid instances far from the eye (hills, trees past the walls), drawn after the near ones so the
    // depth test skips whatever of them the near ones hide.
    std::array<std::vector<InstanceData>, kMeshes> distant;
    // Solid round instances small on the picture, drawn with the coarse meshes after the near ones.
    std::array<std::vector<InstanceData>, kMeshes> coarse;
    // Solid instances that no moving caster's shadow reaches (walls and props away from the soldiers), and
    // those no shadow reaches at all (trees and hills past the walls): a shadow read there would change no
    // pixel, so they are drawn with the programs that leave it out. Full and coarse meshes, by tier.
    struct FewerReadsBatches {
        std::array<std::vector<InstanceData>, kMeshes> full;
        std::array<std::vector<InstanceData>, kMeshes> coarse;
    };
    std::array<FewerReadsBatches, 2> fewerReads;
    // Solid ground-patterned boxes and plains: what the rest of the world stands on. Drawn from the highest
    // to the lowest (the yard's ground before the meadow under it, so no pixel of it is shaded twice), then
    // by shadow tier, then from the nearest.
    struct FloorDraw {
        float top = 0;
        ShadowReads reads = ShadowReads::Both;
        MeshKind kind = MeshKind::Box;
        float distance = 0;
        InstanceData data;
    };
    std::vector<FloorDraw> floors;
    // One run of the floors drawn together.
    std::vector<InstanceData> floorRun;
    // The moving casters' squares on the map drawn last (one each: a turning radar dish far from the
    // soldiers leaves the ground between them unread), and the texture matrix they were worked out with.
    std::vector<glm::vec4> movingSquares;
    glm::mat4 movingSquareMatrix{0.0f};
    ShadowFootprints footprints;
    std::unordered_map<uint64_t, ModelBatch> modelBatches;
    int drawCalls = 0;
    uint64_t trianglesSent = 0;
    double sortMilliseconds = 0;
};

}  // namespace engine::sdl
