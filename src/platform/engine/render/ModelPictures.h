// Sprites that are pictures of models: the game names a model for a sprite (a weapon's HUD picture, a store
// card's item) and the back end photographs it once, from its studio camera, into a picture it keeps.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/render/Model.h"

namespace engine {

class ModelPictures final : public EngineService {
public:
    using Builder = std::function<std::shared_ptr<const Model>()>;

    // How the model faces the studio camera, which looks along +z with +x to the right: the model is turned
    // this far about its up axis first, then tipped its top towards the camera, then rolled clockwise in
    // the picture (a knife laid flat).
    struct Pose {
        float yawDegrees = 0;
        float tiltDegrees = 0;
        float rollDegrees = 0;
    };

    struct Entry {
        std::shared_ptr<const Model> model;
        Pose pose;
    };

    // Names a model for a sprite; the model is built the first time the sprite is asked for. Without a
    // running engine nothing is kept.
    static void Register(const std::string& sprite, Builder build, Pose pose);
    // The model standing for the sprite, or null when the sprite is no model's picture (or its model came
    // out empty).
    static const Entry* Find(const std::string& sprite);
    static bool Has(const std::string& sprite);

private:
    struct Recipe {
        Builder build;
        Pose pose;
        std::optional<Entry> built;
    };
    std::map<std::string, Recipe, std::less<>> recipes_;
};

}  // namespace engine
