/*
 * Keeps one model per name, so a builder runs on the first request and later requests share its
 * result.
 */
#include "platform/engine/render/ModelCache.h"

#include "platform/engine/Log.h"

namespace engine {

std::shared_ptr<const Model> ModelCache::Shared(const std::string& name, const Builder& build, Need need) {
    if (!Engine::Exists()) return build();
    return Engine::Get().Service<ModelCache>().Find(name, build, need);
}

std::shared_ptr<const Model> ModelCache::Find(const std::string& name, const Builder& build, Need need) {
    if (const auto found = models_.find(name); found != models_.end()) return found->second;
    std::shared_ptr<const Model> model = build();
    if (need == Need::Required && (!model || model->Indices().empty())) {
        Log::Warning("Model '" + name + "' came out empty; it is not drawn");
    }
    // Null and empty results are stored too, so a failed build is neither repeated nor logged
    // again.
    models_.emplace(name, model);
    return model;
}

}  // namespace engine
