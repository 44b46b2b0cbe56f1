// Forward renderer for the world: lit instanced meshes with baked surface pictures and the sun's shadow,
// then the sky behind them, then the effects over them.
#include "platform/backend/sdl/render/SceneRenderer.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <tuple>

#include "platform/backend/sdl/render/MeshLibrary.h"
#include "platform/engine/render/Model.h"
#include "platform/backend/sdl/render/ShadowLayers.h"
#include "platform/backend/sdl/render/ShadowMap.h"
#include "platform/backend/sdl/render/SurfaceBaker.h"
#include "platform/backend/sdl/render/SurfaceTextures.h"
#include "platform/backend/sdl/render/WorldShaders.h"

namespace engine::sdl {

namespace {

// How strong the glossy highlight on surfaces is.
constexpr float kSpecularStrength = 0.18f;
// How far up a wall the shade at its foot reaches, in metres, and how dark it is right at the foot.
constexpr float kCornerReach = 1.1f;
constexpr float kCornerDepth = 0.45f;
// The clouds' picture covers this many sky units; the drift moves it by metres a second over that.
constexpr float kCloudScale = 400.0f;
// Depth offset of the shadow casters, so lit surfaces do not shadow themselves in stripes.
constexpr float kShadowSlopeBias = 2.5f;
constexpr float kShadowConstantBias = 4.0f;
// The share of the shadow map's radius, at its rim, over which shadows fade out.
constexpr float kShadowFadeShare = 0.25f;
// The front share of the depth range the layer in front (the weapon in hand) is drawn in; the world takes
// the rest.
constexpr float kInFrontDepth = 0.005f;
// Small things before the ground: it covers half the screen and would otherwise be shaded under them.
// Solid instances whose centre lies farther than this from the eye are drawn after all the near ones.
constexpr float kDistantMetres = 60.0f;
// Round things smaller than this on the picture (radius in pixels) are drawn with the coarse meshes: their
// outline then strays from the round by about a pixel at most.
constexpr float kCoarseBelowPixels = 24.0f;
// Mark a model's coarse copy, and its instances that read fewer shadow layers, among the model batches,
// which are keyed by the model's id.
constexpr uint64_t kCoarseBatchMark = 1ull << 63;
constexpr int kShadowReadsMarkShift = 61;
constexpr uint64_t kDistantBatchMark = 1ull << 60;
// The moving casters' square on the map reaches this many of the moving layer's texels past their spheres:
// the filtered read takes in the texels around it.
constexpr float kMovingSquareMarginTexels = 2.0f;
constexpr MeshKind kDrawOrder[] = {MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Box, MeshKind::Plane};
constexpr int kSurfaceLayers = SurfaceTextures::kLayers;
constexpr int kCloudLayer = SurfaceTextures::kCloudLayer;
constexpr GLint kSurfaceUnit = 0;
constexpr GLint kShadowUnit = 1;
constexpr GLint kMovingShadowUnit = 2;

void SetVec3(const ShaderProgram& shader, const char* name, const glm::vec3& value) {
    glUniform3fv(shader.Uniform(name), 1, glm::value_ptr(value));
}

// Depth, blending and culling for one blend of the world's batches.
void UseBlendState(BlendMode blend, const glm::mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        // Effects are seen from both sides and never hide what is drawn after them.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
    }
    // A left-handed view (the engine's cameras) mirrors the picture relative to the meshes' winding, which
    // shows as a positive determinant; front faces then turn clockwise on screen.
    glFrontFace(glm::determinant(viewProjection) > 0.0f ? GL_CW : GL_CCW);
}

bool AnyInstances(const std::array<std::vector<InstanceData>, static_cast<size_t>(MeshKind::Count)>& batches) {
    return std::any_of(batches.begin(), batches.end(), [](const auto& batch) { return !batch.empty(); });
}

// Texture units of a shadow map per metre of the world: the sun's view is a turn and an even scale.
float PerMetre(const glm::mat4& shadowMatrix) {
    return glm::length(glm::vec3(shadowMatrix[0][0], shadowMatrix[1][0], shadowMatrix[2][0]));
}

// The width of some texels of a map `size` texels across, in metres.
float MetresOfTexels(float texels, int size, float perMetre) {
    return texels / (static_cast<float>(std::max(size, 1)) * std::max(perMetre, 1e-6f));
}

float MeshBottom(MeshKind kind) {
    switch (kind) {
        case MeshKind::Capsule: return -1.0f;
        case MeshKind::Plane: return 0.0f;
        default: return -0.5f;
    }
}

// The ground's boxes and plains lie under everything else: drawn after it, and by shadow tier of their own.
bool IsFloor(const DrawInstance& instance) {
    return instance.pattern == SurfacePattern::Ground && (instance.mesh == MeshKind::Box || instance.mesh == MeshKind::Plane);
}

// Corner shade belongs to built surfaces; figures, effects and the ground have none.
float CornerWeight(SurfacePattern pattern) {
    switch (pattern) {
        case SurfacePattern::Bricks:
        case SurfacePattern::Concrete:
        case SurfacePattern::CorrugatedMetal:
        case SurfacePattern::Wood:
        case SurfacePattern::Sandbag:
        case SurfacePattern::Noise:
        case SurfacePattern::Grid:
        case SurfacePattern::Stripes:
        case SurfacePattern::Checker: return kCornerDepth;
        default: return 0.0f;
    }
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(MeshLibrary& meshes) {
    // Each program is built when the world is first drawn with it: the first menu picture waits for none of
    // them, and a quality that never shades per pixel (or never casts shadows) never builds those.
    Programs programs;
    programs.sky = ShaderProgram::OnFirstUse("sky", WorldShaders::SkyVertex(), WorldShaders::SkyFragment());
    programs.domeSky = ShaderProgram::OnFirstUse("dome sky", WorldShaders::DomeSkyVertex(), WorldShaders::DomeSkyFragment());
    const std::tuple<LitShading, std::unique_ptr<ShaderProgram>*, const char*> litPrograms[] = {
        {LitShading::PerVertex, &programs.litPerVertex, "lit per vertex"},
        {LitShading::PerPixel, &programs.lit, "lit"},
        {LitShading::PerPixelShadowed, &programs.litShadowed, "lit and shadowed"},
        {LitShading::PerPixelStillShadowed, &programs.litStillShadowed, "lit and shadowed by still things"}};
    for (const auto& [shading, program, name] : litPrograms) {
        *program = ShaderProgram::OnFirstUse(name, WorldShaders::LitVertex(kSurfaceLayers, shading),
                                             WorldShaders::LitFragment(shading));
    }
    programs.depth = ShaderProgram::OnFirstUse("shadow depth", WorldShaders::DepthVertex(), WorldShaders::DepthFragment());
    return std::make_unique<SceneRenderer>(Token{}, meshes, std::move(programs));
}

SceneRenderer::SceneRenderer(Token, MeshLibrary& meshes, Programs programs)
    : meshes(meshes), programs(std::move(programs)), shadows(std::make_unique<ShadowLayers>()) {
    glGenVertexArrays(1, &skyVertexArray);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &skyVertexArray);
}

bool SceneRenderer::RenderShadows(const glm::mat4& sunViewProjection, const ShadowCasters& casters, int mapSize) {
    drawCalls = 0;
    sortMilliseconds = 0;
    redrewStillShadows = false;
    // Without its depth program the world is drawn unshadowed, as without a map.
    shadowsReady = shadows->Reserve(mapSize) && programs.depth->Use();
    if (!shadowsReady) return false;
    // The shadowed view also shades, with a program of its own, what only the still casters can reach. It is
    // built now with the other shadowed programs: one first built frames later loads the shader compiler
    // again, into memory the level has filled by then (3 MB more at the level's peak).
    programs.litStillShadowed->Build();
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both sides: flat cards (leaves, fences) cast shadows too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
    glUniformMatrix4fv(programs.depth->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(sunViewProjection));
    const glm::mat4 textureMatrix = ShadowMap::TextureMatrix(sunViewProjection);
    const float perMetre = PerMetre(textureMatrix);
    if (!shadows->StillLayerHolds(casters.stillSignature, sunViewProjection)) {
        shadows->BeginStillLayer(casters.stillSignature, sunViewProjection);
        DrawCasters(casters.still);
        redrewStillShadows = true;
        footprints.SetStill(casters.still, sunViewProjection, MetresOfTexels(kMovingSquareMarginTexels, shadows->StillSize(), perMetre));
    }
    // The world reads the moving layer only where the moving casters' shadows can fall: inside the square of
    // the map their spheres cover, seen along the sun.
    const float margin = kMovingSquareMarginTexels / static_cast<float>(std::max(shadows->MovingSize(), 1));
    movingSquares.clear();
    footprints.SetMoving({}, 0.0f);
    if (!casters.moving.empty() && shadows->BeginMovingLayer()) {
        DrawCasters(casters.moving);
        footprints.SetMoving(casters.moving, MetresOfTexels(kMovingSquareMarginTexels, shadows->MovingSize(), perMetre));
        for (const DrawInstance& caster : casters.moving) {
            const glm::vec2 centre(textureMatrix * caster.model[3]);
            const float reach = caster.worldRadius * perMetre + margin;
            movingSquares.emplace_back(centre - reach, centre + reach);
        }
    }
    movingSquareMatrix = textureMatrix;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void SceneRenderer::DrawCasters(std::span<const DrawInstance> casters) {
    const double sortedBefore = sortMilliseconds;
    SortIntoBatches(casters, glm::vec3(0.0f));
    sortMilliseconds += sortedBefore;
    DrawModels(-1);
    for (const MeshKind kind : kDrawOrder) {
        DrawBatch(batches[static_cast<size_t>(kind)][static_cast<size_t>(BlendMode::Opaque)], kind);
        DrawBatch(distant[static_cast<size_t>(kind)], kind);
        DrawBatch(coarse[static_cast<size_t>(kind)], meshes.CoarseMesh(kind));
    }
    DrawFloors(nullptr, nullptr);
}

void SceneRenderer::Render(const CameraView& camera, const LightSetup& light, std::span<const DrawInstance> instances,
                           const Viewport& target, const InFrontLayer* inFront) {
    drawCalls = 0;
    surfaceTexture = surfaces.ForDrawing();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Under the dome sky, whatever nothing covers below its lowest band is the ground's colour.
    const glm::vec3 clearColor = light.perVertex ? light.groundColor : light.skyHorizon;
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    double sorted = 0;
    // The layer in front first, in the front sliver of the depth range: the world behind the weapon is then
    // never shaded, and no depth clear is needed between the two.
    if (inFront) {
        glDepthRangef(0.0f, kInFrontDepth);
        SortIntoBatches(inFront->instances, inFront->view.position);
        sorted += sortMilliseconds;
        DrawBatches(inFront->view, light, BlendMode::Opaque);
        glDepthRangef(kInFrontDepth, 1.0f);
    }
    // Near things first and the sky last: a software rasteriser pays for every shaded pixel, and the depth
    // test then skips the ones hidden behind what is already drawn.
    const bool shadowed = light.shadows && shadowsReady && !light.perVertex;
    ShadowReach reach{{light.shadowFocus.x, light.shadowFocus.z}, ShadowFadeEnd(light), light.shadowMatrix,
                      PerMetre(light.shadowMatrix), nullptr};
    if (movingSquareMatrix == light.shadowMatrix) {
        reach.movingSquares = &movingSquares;
        reach.footprints = &footprints;
    }
    SortIntoBatches(instances, camera.position, shadowed ? &reach : nullptr);
    sorted += sortMilliseconds;
    // The walls and props first: they hide much of the ground, the dearest surface, which reads both layers.
    DrawWithFewerReads(ShadowReads::StillOnly, camera, light);
    DrawBatches(camera, light, BlendMode::Opaque);
    DrawFloors(&camera, &light);
    DrawWithFewerReads(ShadowReads::None, camera, light);
    DrawSky(camera, light);
    DrawBatches(camera, light, BlendMode::Alpha);
    DrawBatches(camera, light, BlendMode::Additive);
    // The layer's own effects (a muzzle flash) over the world's.
    if (inFront) {
        glDepthRangef(0.0f, kInFrontDepth);
        SortIntoBatches(inFront->instances, inFront->view.position);
        sorted += sortMilliseconds;
        DrawBatches(inFront->view, light, BlendMode::Alpha);
        DrawBatches(inFront->view, light, BlendMode::Additive);
        glDepthRangef(0.0f, 1.0f);
    }
    sortMilliseconds = sorted;
    glBindVertexArray(0);
}

void SceneRenderer::RenderOver(const CameraView& camera, const LightSetup& light,
                               std::span<const DrawInstance> instances, const Viewport& target) {
    drawCalls = 0;
    surfaceTexture = surfaces.ForDrawing();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    SortIntoBatches(instances, camera.position);
    DrawBatches(camera, light, BlendMode::Opaque);
    DrawFloors(&camera, &light);
    DrawBatches(camera, light, BlendMode::Alpha);
    DrawBatches(camera, light, BlendMode::Additive);
    glBindVertexArray(0);
}

void SceneRenderer::DrawSky(const CameraView& camera, const LightSetup& light) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (light.perVertex) {
        DrawDomeSky(camera, light);
    } else {
        DrawCloudedSky(camera, light);
    }
    ++drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::DrawDomeSky(const CameraView& camera, const LightSetup& light) {
    const ShaderProgram& sky = *programs.domeSky;
    if (!sky.Use()) return;
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(sky.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetSkyColours(sky, light);
    glBindVertexArray(skyVertexArray);
    glDrawArrays(GL_TRIANGLES, WorldShaders::DomeFirstSkyVertex(),
                 WorldShaders::DomeVertices() - WorldShaders::DomeFirstSkyVertex());
}

void SceneRenderer::SetSkyColours(const ShaderProgram& sky, const LightSetup& light) {
    SetVec3(sky, "uSkyTop", light.skyTop);
    SetVec3(sky, "uSkyHorizon", light.skyHorizon);
    SetVec3(sky, "uGround", light.groundColor);
    SetVec3(sky, "uSunDirection", glm::normalize(light.direction));
    SetVec3(sky, "uSunColor", light.color);
}

void SceneRenderer::DrawCloudedSky(const CameraView& camera, const LightSetup& light) {
    const ShaderProgram& sky = *programs.sky;
    if (!sky.Use()) return;
    const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
    glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    SetSkyColours(sky, light);
    glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceTexture);
    glUniform1i(sky.Uniform("uSurfaces"), kSurfaceUnit);
    glUniform1f(sky.Uniform("uCloudLayer"), static_cast<float>(kCloudLayer));
    const float drift = light.time * light.cloudDrift / kCloudScale;
    glUniform2f(sky.Uniform("uCloudOffset"), drift, drift * 0.4f);
    glUniform1f(sky.Uniform("uCloudCover"), light.cloudCover);
    glBindVertexArray(skyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

float SceneRenderer::ShadowFadeEnd(const LightSetup& light) {
    const float band = std::max(light.shadowRadius * kShadowFadeShare, 0.01f);
    return light.shadowRadius - band * 0.2f;
}

void SceneRenderer::SortIntoBatches(std::span<const DrawInstance> instances, glm::vec3 eye, const ShadowReach* reach) {
    const auto start = std::chrono::steady_clock::now();
    for (auto& byBlend : batches) {
        for (auto& batch : byBlend) batch.clear();
    }
    for (auto* set : {&distant, &coarse, &fewerReads[0].full, &fewerReads[0].coarse, &fewerReads[1].full, &fewerReads[1].coarse}) {
        for (auto& batch : *set) batch.clear();
    }
    floors.clear();
    for (auto& [id, batch] : modelBatches) batch.instances.clear();
    const auto distance = [eye](const glm::mat4& model) {
        const glm::vec3 offset = glm::vec3(model[3]) - eye;
        return glm::dot(offset, offset);
    };
    for (const DrawInstance& instance : instances) {
        const bool floor = !instance.shape && instance.blend == BlendMode::Opaque && IsFloor(instance);
        const ShadowReads reads = !reach || instance.blend != BlendMode::Opaque ? ShadowReads::Both
                                  : floor                                   ? reach->FloorReadsOf(instance)
                                                                            : reach->ReadsOf(instance);
        const auto tier = static_cast<uint64_t>(reads);
        if (instance.shape) {
            // Models are drawn solid, one batch each, in the level built for their size on the picture. One
            // built without levels is drawn in its clustered coarse copy when small.
            const engine::Model& shape = instance.shape->AtPictureRadius(instance.pictureRadius);
            const bool small = instance.shape->LighterLevels().empty() && instance.pictureRadius < kCoarseBelowPixels;
            const GpuMesh* const coarseCopy = small ? meshes.CoarseModelMesh(shape) : nullptr;
            const bool far = instance.blend == BlendMode::Opaque && distance(instance.model) > kDistantMetres * kDistantMetres;
            ModelBatch& batch = modelBatches[shape.Id() ^ (coarseCopy ? kCoarseBatchMark : 0) ^
                                             (tier << kShadowReadsMarkShift) ^ (far ? kDistantBatchMark : 0)];
            if (!batch.mesh) {
                batch.mesh = coarseCopy ? coarseCopy : &meshes.ModelMesh(shape);
                batch.bottom = shape.BoundsMin().y;
                batch.reads = reads;
                batch.distant = far;
            }
            batch.instances.push_back({instance.model, instance.color, {static_cast<float>(instance.pattern), instance.emission, 0.0f, 0.0f}});
            continue;
        }
        const auto kind = static_cast<size_t>(instance.mesh);
        const auto blend = static_cast<size_t>(instance.blend);
        if (kind >= kMeshes || blend >= kBlends) continue;
        const bool solid = instance.blend == BlendMode::Opaque;
        if (floor) {
            floors.push_back({ShadowFootprints::FloorTop(instance), reads, instance.mesh, distance(instance.model),
                              {instance.model, instance.color, {static_cast<float>(instance.pattern), instance.emission, 0.0f, 0.0f}}});
            continue;
        }
        const bool small = solid && instance.pictureRadius < kCoarseBelowPixels;
        const bool far = solid && distance(instance.model) > kDistantMetres * kDistantMetres;
        FewerReadsBatches* const fewer = tier > 0 ? &fewerReads[tier - 1] : nullptr;
        auto& batch = fewer ? (small ? fewer->coarse[kind] : fewer->full[kind])
                            : (small ? coarse[kind] : far ? distant[kind] : batches[kind][blend]);
        batch.push_back({instance.model, instance.color, {static_cast<float>(instance.pattern), instance.emission, 0.0f, 0.0f}});
    }
    std::sort(floors.begin(), floors.end(), [](const FloorDraw& a, const FloorDraw& b) {
        return std::tie(b.top, a.reads, a.kind, a.distance) < std::tie(a.top, b.reads, b.kind, b.distance);
    });
    for (auto& byBlend : batches) {
        auto& solid = byBlend[static_cast<size_t>(BlendMode::Opaque)];
        std::sort(solid.begin(), solid.end(),
                  [&](const InstanceData& a, const InstanceData& b) { return distance(a.model) < distance(b.model); });
        // See-through things are laid over each other from the far one to the near one.
        auto& seeThrough = byBlend[static_cast<size_t>(BlendMode::Alpha)];
        std::sort(seeThrough.begin(), seeThrough.end(),
                  [&](const InstanceData& a, const InstanceData& b) { return distance(a.model) > distance(b.model); });
    }
    sortMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SceneRenderer::SetLitUniforms(const ShaderProgram& shader, const CameraView& camera, const LightSetup& light) const {
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetVec3(shader, "uLightDirection", glm::normalize(light.direction));
    SetVec3(shader, "uLightColor", light.color);
    SetVec3(shader, "uAmbientSky", light.ambientSky);
    SetVec3(shader, "uAmbientGround", light.ambientGround);
    SetVec3(shader, "uCameraPosition", camera.position);
    SetVec3(shader, "uFogColor", light.skyHorizon);
    glUniform2f(shader.Uniform("uFogRange"), light.fogStart, light.fogEnd);
    glUniform1f(shader.Uniform("uSpecular"), kSpecularStrength);
    glUniform1f(shader.Uniform("uShadeGain"), SurfaceBaker::kShadeGain);
    glUniform1f(shader.Uniform("uSurfaceDetail"), light.plainSurfaces ? 0.0f : 1.0f);
    glUniform1f(shader.Uniform("uCornerReach"), kCornerReach);
    SetVec3(shader, "uFlashPosition", light.flashPosition);
    SetVec3(shader, "uFlashColor", light.flashColor);
    const bool flashing = light.flashColor != glm::vec3(0.0f) && light.flashRadius > 0.0f;
    glUniform1f(shader.Uniform("uFlashRadius"), flashing ? light.flashRadius : 0.0f);
    std::array<float, kSurfaceLayers> tiles{};
    std::array<float, kSurfaceLayers> corners{};
    for (int layer = 0; layer < static_cast<int>(SurfacePattern::Count); ++layer) {
        tiles[static_cast<size_t>(layer)] = SurfaceBaker::TileMetres(static_cast<SurfacePattern>(layer));
        corners[static_cast<size_t>(layer)] = CornerWeight(static_cast<SurfacePattern>(layer));
    }
    glUniform1fv(shader.Uniform("uTileMetres"), kSurfaceLayers, tiles.data());
    glUniform1fv(shader.Uniform("uCornerWeight"), kSurfaceLayers, corners.data());
    glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceTexture);
    glUniform1i(shader.Uniform("uSurfaces"), kSurfaceUnit);
    if (light.shadows && shadowsReady) {
        glUniformMatrix4fv(shader.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(light.shadowMatrix));
        SetVec3(shader, "uShadowFocus", light.shadowFocus);
        const float band = std::max(light.shadowRadius * kShadowFadeShare, 0.01f);
        glUniform2f(shader.Uniform("uShadowFade"), 1.0f / band, ShadowFadeEnd(light));
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadows->StillTexture());
        glUniform1i(shader.Uniform("uShadowMap"), kShadowUnit);
        glActiveTexture(GL_TEXTURE0 + kMovingShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadows->MovingTexture());
        glUniform1i(shader.Uniform("uMovingShadowMap"), kMovingShadowUnit);
        glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
    }
}

void SceneRenderer::DrawBatches(const CameraView& camera, const LightSetup& light, BlendMode blend) {
    const auto blendIndex = static_cast<size_t>(blend);
    const bool any = std::any_of(batches.begin(), batches.end(), [&](const auto& byBlend) { return !byBlend[blendIndex].empty(); }) ||
                     (blend == BlendMode::Opaque && (AnyInstances(distant) || AnyInstances(coarse))) ||
                     (blend == BlendMode::Opaque && std::any_of(modelBatches.begin(), modelBatches.end(),
                                                                [](const auto& entry) { return !entry.second.instances.empty(); }));
    if (!any) return;
    UseBlendState(blend, camera.projection * camera.view);
    const ShaderProgram& shader = blend == BlendMode::Opaque ? LitProgramFor(ShadowReads::Both, light)
                                  : light.perVertex           ? *programs.litPerVertex
                                                              : *programs.lit;
    if (shader.Use()) DrawBatchesWith(shader, camera, light, blend);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawBatchesWith(const ShaderProgram& shader, const CameraView& camera, const LightSetup& light, BlendMode blend) {
    const auto blendIndex = static_cast<size_t>(blend);
    SetLitUniforms(shader, camera, light);
    glUniform1f(shader.Uniform("uFogFades"), blend == BlendMode::Additive ? 1.0f : 0.0f);
    const GLint bottom = shader.Uniform("uMeshBottom");
    // Models near the eye are the small detailed things (figures, weapons): drawn before the big primitives.
    if (blend == BlendMode::Opaque) DrawModels(bottom, ShadowReads::Both, ModelRange::Near);
    for (const MeshKind kind : kDrawOrder) {
        glUniform1f(bottom, MeshBottom(kind));
        DrawBatch(batches[static_cast<size_t>(kind)][blendIndex], kind);
    }
    if (blend == BlendMode::Opaque) {
        for (const MeshKind kind : kDrawOrder) {
            glUniform1f(bottom, MeshBottom(kind));
            DrawBatch(distant[static_cast<size_t>(kind)], kind);
            DrawBatch(coarse[static_cast<size_t>(kind)], meshes.CoarseMesh(kind));
        }
        // Far models (hills, trees past the walls) last: the walls in front of them are in the picture by then.
        DrawModels(bottom, ShadowReads::Both, ModelRange::Distant);
    }
}

SceneRenderer::ShadowReads SceneRenderer::ShadowReach::ReadsOf(const DrawInstance& instance) const {
    // Every pixel of a solid instance lies within its bounding sphere.
    const glm::vec2 ground(instance.model[3].x, instance.model[3].z);
    if (glm::distance(ground, focus) - instance.worldRadius >= radius) return ShadowReads::None;
    if (!movingSquares) return ShadowReads::Both;
    // Seen along the sun, a shadow falls only on what lies behind its caster on the map.
    const glm::vec2 centre(shadowMatrix * instance.model[3]);
    const float reach = instance.worldRadius * perMetre;
    const bool shaded = std::any_of(movingSquares->begin(), movingSquares->end(), [&](const glm::vec4& square) {
        return centre.x + reach >= square.x && centre.y + reach >= square.y && centre.x - reach <= square.z &&
               centre.y - reach <= square.w;
    });
    return shaded ? ShadowReads::Both : ShadowReads::StillOnly;
}

SceneRenderer::ShadowReads SceneRenderer::ShadowReach::FloorReadsOf(const DrawInstance& floor) const {
    const ShadowReads bySphere = ReadsOf(floor);
    if (bySphere == ShadowReads::None || !footprints) return bySphere;
    const std::optional<ShadowFootprints::Cover> cover = footprints->OnFloor(floor);
    if (!cover.has_value()) return bySphere;
    const auto [still, moving] = cover.value();
    if (moving) return still ? ShadowReads::Both : ShadowReads::MovingOnly;
    return still ? ShadowReads::StillOnly : ShadowReads::None;
}

void SceneRenderer::DrawWithFewerReads(ShadowReads reads, const CameraView& camera, const LightSetup& light) {
    const FewerReadsBatches& tier = fewerReads[static_cast<size_t>(reads) - 1];
    const bool anyModels = std::any_of(modelBatches.begin(), modelBatches.end(), [reads](const auto& entry) {
        return entry.second.reads == reads && !entry.second.instances.empty();
    });
    if (!anyModels && !AnyInstances(tier.full) && !AnyInstances(tier.coarse)) return;
    const std::optional<int> bottom = UseForSolids(LitProgramFor(reads, light), camera, light);
    if (!bottom) return;
    DrawModels(*bottom, reads);
    for (const MeshKind kind : kDrawOrder) {
        glUniform1f(*bottom, MeshBottom(kind));
        DrawBatch(tier.full[static_cast<size_t>(kind)], kind);
        DrawBatch(tier.coarse[static_cast<size_t>(kind)], meshes.CoarseMesh(kind));
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

const ShaderProgram& SceneRenderer::LitProgramFor(ShadowReads reads, const LightSetup& light) const {
    if (light.perVertex) return *programs.litPerVertex;
    if (!light.shadows || !shadowsReady) return *programs.lit;
    switch (reads) {
        case ShadowReads::Both: return *programs.litShadowed;
        case ShadowReads::StillOnly:
        case ShadowReads::MovingOnly: return *programs.litStillShadowed;
        case ShadowReads::None: break;
    }
    return *programs.lit;
}

std::optional<int> SceneRenderer::UseForSolids(const ShaderProgram& shader, const CameraView& camera, const LightSetup& light) {
    if (!shader.Use()) return std::nullopt;
    UseBlendState(BlendMode::Opaque, camera.projection * camera.view);
    SetLitUniforms(shader, camera, light);
    glUniform1f(shader.Uniform("uFogFades"), 0.0f);
    return shader.Uniform("uMeshBottom");
}

void SceneRenderer::DrawFloors(const CameraView* camera, const LightSetup* light) {
    std::optional<int> bottom;
    for (size_t first = 0; first < floors.size();) {
        const FloorDraw& lead = floors[first];
        size_t end = first;
        floorRun.clear();
        for (; end < floors.size() && floors[end].top == lead.top && floors[end].reads == lead.reads && floors[end].kind == lead.kind; ++end) {
            floorRun.push_back(floors[end].data);
        }
        const bool newTier = first == 0 || floors[first - 1].reads != lead.reads;
        first = end;
        if (camera && newTier) {
            bottom = UseForSolids(LitProgramFor(lead.reads, *light), *camera, *light);
            // The program that reads one layer reads the moving one in its place.
            if (bottom && lead.reads == ShadowReads::MovingOnly) {
                glActiveTexture(GL_TEXTURE0 + kShadowUnit);
                glBindTexture(GL_TEXTURE_2D, shadows->MovingTexture());
                glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
            }
        }
        if (camera && !bottom) continue;
        if (bottom) glUniform1f(*bottom, MeshBottom(lead.kind));
        DrawBatch(floorRun, lead.kind);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneRenderer::DrawModels(int bottomUniform, ShadowReads reads, ModelRange range) {
    for (const auto& [id, batch] : modelBatches) {
        if (batch.instances.empty() || batch.reads != reads) continue;
        if (range != ModelRange::All && batch.distant != (range == ModelRange::Distant)) continue;
        if (bottomUniform >= 0) glUniform1f(bottomUniform, batch.bottom);
        DrawBatch(batch.instances, *batch.mesh);
    }
}

void SceneRenderer::DrawBatch(const std::vector<InstanceData>& batch, MeshKind kind) { DrawBatch(batch, meshes.Mesh(kind)); }

void SceneRenderer::DrawBatch(const std::vector<InstanceData>& batch, const GpuMesh& mesh) {
    if (batch.empty()) return;
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    // Orphan the earlier storage so the driver never waits for the GPU to finish reading it.
    const auto bytes = static_cast<GLsizeiptr>(batch.size() * sizeof(InstanceData));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batch.data());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.size()));
    ++drawCalls;
    trianglesSent += static_cast<uint64_t>(mesh.indexCount / 3) * batch.size();
}

}  // namespace engine::sdl
