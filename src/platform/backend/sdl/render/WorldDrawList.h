// Turns a scene's mesh renderers into draw instances for one camera: world objects culled to its view,
// and the weapon in hand kept apart for its own pass.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/render/RenderTypes.h"
#include "platform/engine/render/Material.h"

namespace engine {
class MeshRenderer;
class Scene;
}  // namespace engine

namespace engine::sdl {

// How big a metre looks in a camera's picture: for a perspective view, the pixels a metre covers one metre
// in front of the eye; for an orthographic one (a map), the pixels per metre. Zero keeps every size.
struct PictureScale {
    float pixelsPerMetre = 0.0f;
    bool orthographic = false;
    static PictureScale Of(const glm::mat4& projection, int pictureHeight, bool orthographic);
};

class WorldDrawList {
public:
    // Radius of the sphere around each unit mesh, in the mesh's own units.
    static float BoundingRadius(MeshKind mesh);
    // The shader's number for an engine surface pattern.
    static SurfacePattern PatternOf(engine::SurfacePattern pattern);
    // The mesh's full placement: the object's transform, then the renderer's own offset and scale.
    static glm::mat4 ModelMatrix(const MeshRenderer& renderer);

    // A light shown by a renderer this frame (the nearest to the eye wins).
    struct PointLight {
        glm::vec3 position{0.0f};
        glm::vec3 color{0.0f};
        float radius = 0.0f;
    };

    // Solid things smaller than this on the picture (radius in pixels) are not drawn: a speck costs a whole
    // mesh's vertices and shows as nothing, and the map marks the soldiers with dots of its own.
    static constexpr float kSmallestRadiusPixels = 1.5f;

    // Whether a view takes what moves: characters (everything under a character controller) and the
    // see-through or glowing effects. A picture kept for good (the compound's map) leaves them out.
    enum class Movers { Included, LeftOut };

    // Collects every active renderer of the scene; world meshes outside the view volume, and solid ones too
    // small to see, are dropped. With a sun view, the shadow casters inside it are collected too, seen or not,
    // sized by `sunScale` on the shadow map.
    void Collect(const Scene& scene, const glm::mat4& viewProjection, const glm::vec3& eye,
                 const glm::mat4* sunViewProjection = nullptr, PictureScale scale = {}, PictureScale sunScale = {},
                 Movers movers = Movers::Included);

    const std::vector<DrawInstance>& World() const { return world_; }
    // The casters split into still and moving ones. A caster counts as still once it has not moved for
    // kStillFrames collections; the still ones' signature changes whenever one of them moves, comes or goes.
    ShadowCasters Casters() const { return {stillCasters_, movingCasters_, stillSignature_}; }
    static constexpr int kStillFrames = 30;
    // A model drawn in one of its builds keeps that build while its size on the picture is within this share
    // of a size that picks it, so a figure standing near a build's size does not flip between two builds.
    static constexpr float kBuildHysteresis = 0.08f;
    const PointLight& Light() const { return light_; }
    const std::vector<DrawInstance>& ViewModel() const { return viewModel_; }
    // World renderers that were looked at and found outside the view.
    int Culled() const { return culled_; }
    // Whether a view-model flash (the muzzle) started since the last Collect: the weapon kicks back.
    bool ViewModelFlashStarted() const { return flashStarted_; }

private:
    // Whether the renderer's object or one above it is a character, which walks about.
    static bool OnACharacter(const MeshRenderer& renderer);
    // The radius in pixels of a sphere of `radius` metres around `centre` on the picture.
    static float PictureRadius(const PictureScale& scale, const glm::vec3& eye, const glm::vec3& centre, float radius);

    std::vector<DrawInstance> world_;
    std::vector<DrawInstance> viewModel_;
    std::vector<DrawInstance> stillCasters_;
    std::vector<DrawInstance> movingCasters_;
    uint64_t stillSignature_ = 0;
    // When each caster's transform last moved, counted in collections with a sun view.
    struct Movement {
        uint64_t worldChanges = 0;
        int64_t movedAt = 0;
        int64_t seenAt = 0;
    };
    // Adds a caster to the still or the moving ones.
    void SortCaster(const MeshRenderer& renderer, const DrawInstance& instance);
    // The size a model with lighter builds is picked by: its own, or a size within the hysteresis that keeps
    // the build it was last drawn in.
    float SizeKeepingBuild(const MeshRenderer& renderer, const engine::Model& model, float pictureRadius);
    std::unordered_map<const MeshRenderer*, Movement> movements_;
    // The build each model was drawn in by the last perspective view, and the collection that saw it.
    struct BuildShown {
        const engine::Model* build = nullptr;
        int64_t seenAt = 0;
    };
    std::unordered_map<const MeshRenderer*, BuildShown> builds_;
    int64_t viewCollections_ = 0;
    int64_t sunCollections_ = 0;
    PointLight light_;
    int culled_ = 0;
    bool flashStarted_ = false;
    double lastViewModelFlash_ = -1;
};

}  // namespace engine::sdl
