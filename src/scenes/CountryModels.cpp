#include "scenes/CountryModels.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

#include "platform/engine/render/ModelBuilder.h"
#include "platform/engine/render/ModelCache.h"
#include "scenes/Materials.h"

namespace props {

namespace {

using engine::Vec3;

engine::Material Surface(const materials::Material& material) { return {material.color, material.pattern}; }

// A tree's parts as shares of its height. Trees stand past the wall, 30 px or less across on the screen:
// eight or nine facets round a crown read as round there.
constexpr float kTrunkHeight = 0.45f, kTrunkRadius = 0.0225f;
constexpr int kTrunkSegments = 6;
constexpr Vec3 kCrownAt{0, 0.7f, 0}, kCrownRadii{0.3f, 0.27f, 0.3f};
constexpr int kCrownSegments = 10, kCrownRings = 6;
constexpr Vec3 kSideCrownAt{0.168f, 0.55f, 0.09f};
constexpr float kSideCrownRadius = 0.186f;
constexpr int kSideCrownSegments = 7, kSideCrownRings = 4;

// A hill is the top of a flattened sphere: its rim meets the ground at this share of the sphere's height
// from its centre, and the band below the rim reaches under the plain's surface.
constexpr float kHillRimHeight = 0.375f;
constexpr float kHillBelowRim = 0.1f;
constexpr int kHillSegments = 24, kHillRings = 6;

}  // namespace

std::shared_ptr<const engine::Model> TreeModel() {
    return engine::ModelCache::Shared("country.tree", [] {
        engine::ModelBuilder build;
        build.Cylinder(engine::Place({0, kTrunkHeight / 2, 0}), kTrunkRadius, kTrunkHeight, Surface(materials::Bark()),
                       kTrunkSegments);
        build.Ellipsoid(engine::Place(kCrownAt), kCrownRadii, Surface(materials::Leaves()), kCrownSegments, kCrownRings);
        build.Ellipsoid(engine::Place(kSideCrownAt), Vec3(kSideCrownRadius), Surface(materials::DarkLeaves()), kSideCrownSegments,
                        kSideCrownRings);
        return build.Build("country.tree");
    });
}

std::shared_ptr<const engine::Model> HillModel() {
    return engine::ModelCache::Shared("country.hill", [] {
        // The top of a sphere one unit across, cut where it meets the ground and stretched to stand one
        // unit high above it.
        const float lowest = std::asin(kHillRimHeight - kHillBelowRim);
        constexpr float across = 0.5f;
        constexpr float up = 1.0f / (1.0f - kHillRimHeight);
        const materials::Material grass = materials::HillGrass();
        std::vector<engine::ModelVertex> vertices;
        for (int ring = 0; ring <= kHillRings; ++ring) {
            const float latitude = lowest + (glm::half_pi<float>() - lowest) * static_cast<float>(ring) / kHillRings;
            const float radius = std::max(0.0f, std::cos(latitude));
            for (int i = 0; i <= kHillSegments; ++i) {
                const float angle = glm::two_pi<float>() * static_cast<float>(i) / kHillSegments;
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
        constexpr auto kColumns = static_cast<uint32_t>(kHillSegments + 1);
        for (uint32_t ring = 0; ring < static_cast<uint32_t>(kHillRings); ++ring) {
            for (uint32_t i = 0; i < static_cast<uint32_t>(kHillSegments); ++i) {
                const uint32_t a = ring * kColumns + i;
                const uint32_t above = a + kColumns;
                // The top ring meets at the summit: one triangle per segment there.
                if (ring + 1 == static_cast<uint32_t>(kHillRings)) {
                    indices.insert(indices.end(), {a, above, a + 1});
                } else {
                    indices.insert(indices.end(), {a, above, above + 1, a, above + 1, a + 1});
                }
            }
        }
        return engine::Model::Make("country.hill", std::move(vertices), std::move(indices));
    });
}

}  // namespace props
