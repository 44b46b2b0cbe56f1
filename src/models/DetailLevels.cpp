/*
 * Runs one fill function once for each Detail and joins the three builds into a single model
 * obtained through ModelCache; a fill can ask BevelAt which bevels to keep.
 */
#include "models/DetailLevels.h"

#include "platform/engine/render/ModelCache.h"

namespace models {
namespace {

std::shared_ptr<const engine::Model> Built(const std::string& name, const DetailedFill& fill, Detail detail) {
    engine::ModelBuilder builder;
    fill(builder, detail);
    return builder.Build(name);
}

}  // namespace

std::shared_ptr<const engine::Model> SharedInLevels(const std::string& name, const DetailedFill& fill) {
    return engine::ModelCache::Shared(name, [&] {
        const std::shared_ptr<const engine::Model> detailed = Built(name, fill, Detail::Full);
        const float radius = detailed->Radius();
        // Limits per metre become limits for the radius: at a radius of 0.9, 90 turns into 81 and
        // 45 into 40.5.
        return engine::Model::WithLevels(*detailed, {{kMiddleBelowPixelsPerMetre * radius, Built(name + ".middle", fill, Detail::Middle)},
                                                     {kFarBelowPixelsPerMetre * radius, Built(name + ".far", fill, Detail::Far)}});
    });
}

float BevelAt(Detail detail, float bevel) {
    switch (detail) {
        case Detail::Full: return bevel;
        // A bevel of exactly 0.025 is kept; 0.02 becomes 0.
        case Detail::Middle: return bevel >= kNarrowestMiddleBevel ? bevel : 0.0f;
        case Detail::Far: return 0.0f;
    }
    return bevel;
}

}  // namespace models
