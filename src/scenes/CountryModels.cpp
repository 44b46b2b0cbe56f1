#include "scenes/CountryModels.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/render/ModelBuilder.h"
#include "platform/engine/render/ModelCache.h"
#include "scenes/Materials.h"

namespace props {

namespace {

using engine::Vec3;

engine::Material Surface(const materials::Material& material) { return {material.color, material.pattern}; }

// A tree's parts as shares of its height.
constexpr float kTrunkHeight = 0.45f, kTrunkRadius = 0.0225f;
constexpr Vec3 kCrownAt{0, 0.7f, 0}, kCrownRadii{0.3f, 0.27f, 0.3f};
constexpr Vec3 kSideCrownAt{0.168f, 0.55f, 0.09f};
constexpr float kSideCrownRadius = 0.186f;

// The facets of a tree's trunk and crowns in one build.
struct TreeFacets {
    int trunk;
    int crownSegments, crownRings;
    int sideSegments, sideRings;
};
// Near, ten facets round the crown; at a middle size (under 80 px across) eight still read as round, and
// under 40 px across six do.
constexpr TreeFacets kNearTree{6, 10, 6, 7, 4};
constexpr TreeFacets kMiddleTree{5, 8, 5, 6, 3};
constexpr TreeFacets kFarTree{4, 6, 4, 5, 3};
constexpr float kMiddleTreeBelowPixels = 40;
constexpr float kFarTreeBelowPixels = 20;

// A hill is the top of a flattened sphere: its rim meets the ground at this share of the sphere's height
// from its centre, and the band below the rim reaches under the plain's surface.
constexpr float kHillRimHeight = 0.375f;
constexpr float kHillBelowRim = 0.1f;
struct HillFacets {
    int segments, rings;
};
// A hill past the trees stands 250-400 px in radius on the picture. Its outline is a low dome: sixteen
// facets round it are as round to the eye as twenty-four once it is under 250 px.
constexpr HillFacets kNearHill{24, 6};
constexpr HillFacets kFarHill{16, 5};
constexpr float kFarHillBelowPixels = 250;

std::shared_ptr<const engine::Model> BuildTree(const std::string& name, const TreeFacets& facets) {
    engine::ModelBuilder build;
    build.Cylinder(engine::Place({0, kTrunkHeight / 2, 0}), kTrunkRadius, kTrunkHeight, Surface(materials::Bark()), facets.trunk);
    build.Ellipsoid(engine::Place(kCrownAt), kCrownRadii, Surface(materials::Leaves()), facets.crownSegments, facets.crownRings);
    build.Ellipsoid(engine::Place(kSideCrownAt), Vec3(kSideCrownRadius), Surface(materials::DarkLeaves()), facets.sideSegments,
                    facets.sideRings);
    return build.Build(name);
}

std::shared_ptr<const engine::Model> BuildHill(const std::string& name, const HillFacets& facets) {
    // The top of a sphere one unit across, cut where it meets the ground and stretched to stand one unit
    // high above it.
    const float lowest = std::asin(kHillRimHeight - kHillBelowRim);
    constexpr float across = 0.5f;
    constexpr float up = 1.0f / (1.0f - kHillRimHeight);
    const materials::Material grass = materials::HillGrass();
    std::vector<engine::ModelVertex> vertices;
    for (int ring = 0; ring <= facets.rings; ++ring) {
        const float latitude = lowest + (glm::half_pi<float>() - lowest) * static_cast<float>(ring) / static_cast<float>(facets.rings);
        const float radius = std::max(0.0f, std::cos(latitude));
        for (int i = 0; i <= facets.segments; ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(facets.segments);
            const Vec3 unit{radius * std::cos(angle), std::sin(latitude), radius * std::sin(angle)};
            const Vec3 scale{across, up, across};
            engine::ModelVertex vertex;
            vertex.position = Vec3(unit.x, unit.y - kHillRimHeight, unit.z) * scale;
            // The normal of a stretched sphere leans by the inverse of the stretch.
            vertex.normal = glm::normalize(unit / scale);
            vertex.color = grass.color;
            vertex.pattern = grass.pattern;
            vertices.push_back(vertex);
        }
    }
    std::vector<uint32_t> indices;
    const auto columns = static_cast<uint32_t>(facets.segments + 1);
    const auto rings = static_cast<uint32_t>(facets.rings);
    for (uint32_t ring = 0; ring < rings; ++ring) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(facets.segments); ++i) {
            const uint32_t a = ring * columns + i;
            const uint32_t above = a + columns;
            // The top ring meets at the summit: one triangle per segment there.
            if (ring + 1 == rings) {
                indices.insert(indices.end(), {a, above, a + 1});
            } else {
                indices.insert(indices.end(), {a, above, above + 1, a, above + 1, a + 1});
            }
        }
    }
    return engine::Model::Make(name, std::move(vertices), std::move(indices));
}

}  // namespace

std::shared_ptr<const engine::Model> TreeModel() {
    return engine::ModelCache::Shared("country.tree", [] {
        return engine::Model::WithLevels(*BuildTree("country.tree", kNearTree),
                                         {{kMiddleTreeBelowPixels, BuildTree("country.tree.middle", kMiddleTree)},
                                          {kFarTreeBelowPixels, BuildTree("country.tree.far", kFarTree)}});
    });
}

std::shared_ptr<const engine::Model> HillModel() {
    return engine::ModelCache::Shared("country.hill", [] {
        return engine::Model::WithLevels(*BuildHill("country.hill", kNearHill), {{kFarHillBelowPixels, BuildHill("country.hill.far", kFarHill)}});
    });
}

}  // namespace props
