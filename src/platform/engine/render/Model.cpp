/*
 * Creates models that do not change once built, and picks the one to draw for a given size on the
 * picture. Make and WithLevels both go through the constructor, which drops unusable triangles and
 * measures the bounds, so each model gets its own id and checked indices.
 */
#include "platform/engine/render/Model.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

uint64_t NextModelId() {
    // Atomic, so models made on different threads still get different ids.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

std::shared_ptr<const Model> Model::Make(std::string name, std::vector<ModelVertex> vertices, std::vector<uint32_t> indices) {
    return std::make_shared<const Model>(Token{}, std::move(name), std::move(vertices), std::move(indices));
}

std::shared_ptr<const Model> Model::WithLevels(const Model& detailed, std::vector<Level> lighter) {
    // AtPictureRadius dereferences a level's model without a check, so empty ones must go here.
    std::erase_if(lighter, [](const Level& level) { return !level.model; });
    // From the largest size down, so a smaller picture walks further along to a lighter model.
    std::sort(lighter.begin(), lighter.end(), [](const Level& a, const Level& b) { return a.belowPixels > b.belowPixels; });
    // The geometry is copied under a new id; levels that `detailed` already had are not carried
    // over.
    return std::make_shared<const Model>(Token{}, detailed.name_, detailed.vertices_, detailed.indices_, std::move(lighter));
}

const Model& Model::AtPictureRadius(float pictureRadius) const {
    const Model* chosen = this;
    // The last match wins, which relies on the falling order: with levels below 100 and 30, a
    // radius of 50 picks the first, 20 the second and 200 this model.
    for (const Level& level : lighter_) {
        if (pictureRadius < level.belowPixels) chosen = level.model.get();
    }
    return *chosen;
}

Model::Model(Token, std::string name, std::vector<ModelVertex> vertices, std::vector<uint32_t> indices, std::vector<Level> lighter)
    : name_(std::move(name)), id_(NextModelId()), vertices_(std::move(vertices)), indices_(std::move(indices)),
      lighter_(std::move(lighter)) {
    // Indices past the vertices would read outside the GPU buffer: such triangles are dropped.
    std::vector<uint32_t> valid;
    valid.reserve(indices_.size());
    // One or two left-over indices at the end make no triangle and are dropped too.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        if (indices_[i] < vertices_.size() && indices_[i + 1] < vertices_.size() && indices_[i + 2] < vertices_.size()) {
            valid.insert(valid.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
        }
    }
    indices_ = std::move(valid);
    if (vertices_.empty()) return;
    // Starting from a real vertex keeps the box from stretching to the origin when the mesh lies
    // away from it.
    boundsMin_ = boundsMax_ = vertices_.front().position;
    for (const ModelVertex& vertex : vertices_) {
        boundsMin_ = glm::min(boundsMin_, vertex.position);
        boundsMax_ = glm::max(boundsMax_, vertex.position);
        radius_ = std::max(radius_, glm::length(vertex.position));
    }
}

}  // namespace engine
