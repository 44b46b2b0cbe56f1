/*
 * Collect walks the scene's mesh renderers once and sorts what it keeps into lists: the view
 * model, the world objects in view and the sun's casters. The helpers convert engine enums, build
 * the placement matrix and measure a bounding sphere in pixels, which drives the size cull and the
 * choice of build. Two maps keyed by renderer carry memory between calls: the build last drawn and
 * when a transform last changed. Each map has its own counter, advanced only by calls that use
 * that map, so a map view does not disturb the player's builds.
 */
#include "platform/backend/sdl/render/WorldDrawList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/backend/sdl/render/Frustum.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Model.h"

namespace engine::sdl {
namespace {

// Matches by name, so the two enums may number their values differently. A value outside the enum
// falls through to a box.
MeshKind ToMesh(engine::MeshKind kind) {
    switch (kind) {
        case engine::MeshKind::Box: return MeshKind::Box;
        case engine::MeshKind::Cylinder: return MeshKind::Cylinder;
        case engine::MeshKind::Capsule: return MeshKind::Capsule;
        case engine::MeshKind::Sphere: return MeshKind::Sphere;
        case engine::MeshKind::Plane: return MeshKind::Plane;
    }
    return MeshKind::Box;
}

SurfacePattern ToPattern(engine::SurfacePattern pattern) {
    switch (pattern) {
        case engine::SurfacePattern::None: return SurfacePattern::None;
        case engine::SurfacePattern::Checker: return SurfacePattern::Checker;
        case engine::SurfacePattern::Noise: return SurfacePattern::Noise;
        case engine::SurfacePattern::Stripes: return SurfacePattern::Stripes;
        case engine::SurfacePattern::Bricks: return SurfacePattern::Bricks;
        case engine::SurfacePattern::Concrete: return SurfacePattern::Concrete;
        case engine::SurfacePattern::CorrugatedMetal: return SurfacePattern::CorrugatedMetal;
        case engine::SurfacePattern::Wood: return SurfacePattern::Wood;
        case engine::SurfacePattern::Ground: return SurfacePattern::Ground;
        case engine::SurfacePattern::Sandbag: return SurfacePattern::Sandbag;
        case engine::SurfacePattern::Leaves: return SurfacePattern::Leaves;
        case engine::SurfacePattern::Puff: return SurfacePattern::Puff;
        case engine::SurfacePattern::Flash: return SurfacePattern::Flash;
        case engine::SurfacePattern::Hole: return SurfacePattern::Hole;
    }
    return SurfacePattern::None;
}

BlendMode ToBlend(engine::BlendMode blend) {
    switch (blend) {
        case engine::BlendMode::Opaque: return BlendMode::Opaque;
        case engine::BlendMode::Alpha: return BlendMode::Alpha;
        case engine::BlendMode::Additive: return BlendMode::Additive;
    }
    return BlendMode::Opaque;
}

constexpr uint64_t kSignatureStart = 14695981039346656037ull;

// Folds bytes into a running signature (64-bit FNV-1a).
uint64_t Mix(uint64_t signature, const void* data, size_t bytes) {
    constexpr uint64_t kPrime = 1099511628211ull;
    const auto* byte = static_cast<const unsigned char*>(data);
    // Xor before multiply makes the result depend on order: the same bytes fed in another order
    // give another signature.
    for (size_t i = 0; i < bytes; ++i) signature = (signature ^ byte[i]) * kPrime;
    return signature;
}

// The first three columns are the mesh's axes after placement, so their lengths are its scales.
// Taking the largest lets a sphere cover uneven scaling: scales of 1, 3 and 2 give 3.
float LargestScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

}  // namespace

SurfacePattern WorldDrawList::PatternOf(engine::SurfacePattern pattern) { return ToPattern(pattern); }

float WorldDrawList::BoundingRadius(MeshKind mesh) {
    switch (mesh) {
        case MeshKind::Box: return 0.8661f;      // half the diagonal of the unit cube
        case MeshKind::Cylinder: return 0.7072f;  // radius 0.5, half height 0.5
        case MeshKind::Capsule: return 1.0f;      // 2 m tall
        case MeshKind::Sphere: return 0.5f;
        case MeshKind::Plane: return 0.7072f;
        case MeshKind::Count: break;
    }
    return 1.0f;
}

glm::mat4 WorldDrawList::ModelMatrix(const MeshRenderer& renderer) {
    const glm::mat4 placed = glm::translate(renderer.transform().localToWorldMatrix(), renderer.meshOffset);
    // The scale is applied to the mesh first, so meshScale does not stretch meshOffset, while the
    // object's own transform acts on both.
    return glm::scale(placed, renderer.meshScale);
}

PictureScale PictureScale::Of(const glm::mat4& projection, int pictureHeight, bool orthographic) {
    // The projection's vertical scale maps one unit (at one unit's distance, for perspective) to half the
    // picture's height in clip space.
    return {std::abs(projection[1][1]) * static_cast<float>(pictureHeight) * 0.5f, orthographic};
}

float WorldDrawList::PictureRadius(const PictureScale& scale, const glm::vec3& eye, const glm::vec3& centre, float radius) {
    // Without a scale everything counts as huge, so nothing falls to the size limit.
    if (scale.pixelsPerMetre <= 0.0f) return std::numeric_limits<float>::max();
    if (scale.orthographic) return radius * scale.pixelsPerMetre;
    const float distance = glm::distance(eye, centre);
    // An eye inside the sphere sees it fill the picture.
    if (distance <= radius) return std::numeric_limits<float>::max();
    // With 360 pixels per metre, a 0.5 m sphere 10 m away gets 18 pixels.
    return radius * scale.pixelsPerMetre / distance;
}

bool WorldDrawList::OnACharacter(const MeshRenderer& renderer) {
    for (const Transform* at = &renderer.transform(); at; at = at->parent()) {
        if (at->gameObject().GetComponent<CharacterController>()) return true;
    }
    return false;
}

void WorldDrawList::Collect(const Scene& scene, const glm::mat4& viewProjection, const glm::vec3& eye,
                            const glm::mat4* sunViewProjection, PictureScale scale, PictureScale sunScale, Movers movers) {
    // World() and ViewModel() return references to these vectors, so what a caller holds changes
    // with the next Collect.
    world_.clear();
    viewModel_.clear();
    stillCasters_.clear();
    movingCasters_.clear();
    stillSignature_ = kSignatureStart;
    // Only collections with a sun view count, so kStillFrames is measured in those and not in
    // calls.
    if (sunViewProjection) ++sunCollections_;
    light_ = {};
    culled_ = 0;
    flashStarted_ = false;
    // The player's view (or a backdrop's) remembers the builds it drew; a map's picture does not.
    const bool keepsBuilds = scale.pixelsPerMetre > 0.0f && !scale.orthographic;
    if (keepsBuilds) ++viewCollections_;
    const Frustum frustum(viewProjection);
    const std::optional<Frustum> sunView = sunViewProjection ? std::optional<Frustum>(*sunViewProjection) : std::nullopt;
    float nearestLight = std::numeric_limits<float>::max();
    for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled()) continue;
        // A flash (muzzle) shows only for its moment after each request.
        const bool isFlash = renderer->flashSeconds > 0;
        if (isFlash && !renderer->flashing()) continue;
        if (movers == Movers::LeftOut && (isFlash || renderer->blend != engine::BlendMode::Opaque || renderer->viewModel ||
                                          OnACharacter(*renderer))) {
            continue;
        }
        const Color& c = renderer->color;
        const engine::Model* shape = renderer->model.get();
        // A model without indices is dropped before the light test, so it gives no light either.
        if (shape && shape->Indices().empty()) continue;
        DrawInstance instance{ToMesh(renderer->mesh), ModelMatrix(*renderer), {c.r, c.g, c.b, c.a},
                              ToPattern(renderer->pattern), isFlash ? 1.0f : renderer->emission,
                              ToBlend(renderer->blend), renderer->castShadows, shape};
        // Tested ahead of culling, so a renderer outside the view can still light what is inside
        // it.
        if (renderer->lightRadius > 0) {
            const glm::vec3 at(instance.model[3]);
            const float distance = glm::distance(at, eye);
            if (distance < nearestLight) {
                nearestLight = distance;
                light_ = {at, glm::vec3(c.r, c.g, c.b) * renderer->lightIntensity, renderer->lightRadius};
            }
        }
        // The view model leaves the loop here: it is neither culled nor added to the sun's
        // casters.
        if (renderer->viewModel) {
            // A flash stays on for several collections with the same request time, so only a later
            // time than the last one seen counts as a start.
            if (isFlash && renderer->flashRequestedAt > lastViewModelFlash_) {
                lastViewModelFlash_ = renderer->flashRequestedAt;
                flashStarted_ = true;
            }
            viewModel_.push_back(instance);
            continue;
        }
        const glm::vec3 centre(instance.model[3]);
        // The sphere sits at the mesh's placed origin. A unit box scaled by 2 gets a radius of
        // about 1.73.
        const float radius = (shape ? shape->Radius() : BoundingRadius(instance.mesh)) * LargestScale(instance.model);
        instance.worldRadius = radius;
        // Comes before the view cull because an object out of sight can still throw its shadow
        // into view.
        if (sunView && instance.castShadows && instance.blend == BlendMode::Opaque && sunView->Intersects(centre, radius)) {
            DrawInstance caster = instance;
            caster.pictureRadius = PictureRadius(sunScale, eye, centre, radius);
            SortCaster(*renderer, caster);
        }
        if (!frustum.Intersects(centre, radius)) {
            ++culled_;
            continue;
        }
        instance.pictureRadius = PictureRadius(scale, eye, centre, radius);
        // Only opaque objects are dropped for size; blended ones stay however small they are.
        if (instance.blend == BlendMode::Opaque && instance.pictureRadius < kSmallestRadiusPixels) {
            ++culled_;
            continue;
        }
        if (keepsBuilds && shape && !shape->LighterLevels().empty()) {
            // From here pictureRadius may be nudged to hold a build, so the size cull above must
            // use the measured value.
            instance.pictureRadius = SizeKeepingBuild(*renderer, *shape, instance.pictureRadius);
        }
        world_.push_back(instance);
    }
    // Entries not refreshed by this view go, so a renderer that leaves the view starts afresh when
    // it returns.
    if (keepsBuilds) std::erase_if(builds_, [this](const auto& entry) { return entry.second.seenAt != viewCollections_; });
    // Casters that were not seen this time are forgotten, so the record stays as small as the scene.
    if (sunViewProjection) std::erase_if(movements_, [this](const auto& entry) { return entry.second.seenAt != sunCollections_; });
}

// Tries sizes slightly above and below the real one and returns the first that picks the build
// drawn last time, or else the real size. Say the builds switch at 100 pixels and the upper one
// was drawn last: at 95 the trial size 102.6 still picks it, so it stays, while at 92 the trial
// gives 99.4 and the model changes over.
float WorldDrawList::SizeKeepingBuild(const MeshRenderer& renderer, const engine::Model& model, float pictureRadius) {
    BuildShown& shown = builds_[&renderer];
    const engine::Model* const wanted = &model.AtPictureRadius(pictureRadius);
    float size = pictureRadius;
    // Builds are compared by address, and only when the previous counted view drew this renderer.
    if (shown.build && shown.build != wanted && shown.seenAt + 1 == viewCollections_) {
        for (const float nearby : {pictureRadius * (1.0f + kBuildHysteresis), pictureRadius * (1.0f - kBuildHysteresis)}) {
            if (&model.AtPictureRadius(nearby) == shown.build) {
                size = nearby;
                break;
            }
        }
    }
    // Looked up again from the final size, so the record matches what that size selects.
    shown.build = &model.AtPictureRadius(size);
    shown.seenAt = viewCollections_;
    return size;
}

// Compares the transform's change counter with the one stored last time, which spares comparing
// matrices. A caster that moved in collection 100 is listed as moving up to 129 and as still from
// 130.
void WorldDrawList::SortCaster(const MeshRenderer& renderer, const DrawInstance& instance) {
    const uint64_t changes = renderer.transform().worldChanges();
    // try_emplace leaves an existing record alone; a new one starts as moved just now, so a
    // newcomer spends its first collections among the moving casters.
    auto [found, added] = movements_.try_emplace(&renderer, Movement{changes, sunCollections_, sunCollections_});
    Movement& movement = found->second;
    if (movement.worldChanges != changes) {
        movement.worldChanges = changes;
        movement.movedAt = sunCollections_;
    }
    movement.seenAt = sunCollections_;
    if (added || sunCollections_ - movement.movedAt < kStillFrames) {
        movingCasters_.push_back(instance);
        return;
    }
    stillCasters_.push_back(instance);
    // What the depth picture of the still casters depends on: where each is, and which mesh it is.
    stillSignature_ = Mix(stillSignature_, &instance.model, sizeof(instance.model));
    stillSignature_ = Mix(stillSignature_, &instance.mesh, sizeof(instance.mesh));
    // Zero stands for a caster without a model, which its mesh kind alone describes.
    const uint64_t shapeId = instance.shape ? instance.shape->Id() : 0;
    stillSignature_ = Mix(stillSignature_, &shapeId, sizeof(shapeId));
}

}  // namespace engine::sdl
