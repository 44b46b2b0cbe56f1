// Models shared by name for the whole run: every soldier's torso is the same model, so the back end draws
// them all in one batch and builds each shape once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/render/Model.h"

namespace engine {

class ModelCache final : public EngineService {
public:
    using Builder = std::function<std::shared_ptr<const Model>()>;
    // Whether a model that comes out empty is a fault worth a log line, or a part some things simply lack
    // (a knife has no slide, a grenade no magazine).
    enum class Need { Required, Optional };

    // The model built under this name, building it now if it is new. Without a running engine the model is
    // built every time (tests of a single builder).
    static std::shared_ptr<const Model> Shared(const std::string& name, const Builder& build, Need need = Need::Required);

    std::shared_ptr<const Model> Find(const std::string& name, const Builder& build, Need need = Need::Required);
    size_t Size() const { return models_.size(); }

private:
    std::map<std::string, std::shared_ptr<const Model>, std::less<>> models_;
};

}  // namespace engine
