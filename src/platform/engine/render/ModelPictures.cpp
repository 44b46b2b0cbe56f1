/*
 * Holds a recipe per sprite and turns it into a model on the first Find, which stores the outcome
 * in the recipe for later calls.
 */
#include "platform/engine/render/ModelPictures.h"

namespace engine {

void ModelPictures::Register(const std::string& sprite, Builder build, Pose pose) {
    if (!Engine::Exists()) return;
    // Registering a sprite again also drops its built entry, so an Entry pointer from an earlier
    // Find must not be used afterwards.
    Engine::Get().Service<ModelPictures>().recipes_.insert_or_assign(sprite, Recipe{std::move(build), pose, std::nullopt});
}

bool ModelPictures::Has(const std::string& sprite) {
    if (!Engine::Exists()) return false;
    const auto& recipes = Engine::Get().Service<ModelPictures>().recipes_;
    return recipes.find(sprite) != recipes.end();
}

const ModelPictures::Entry* ModelPictures::Find(const std::string& sprite) {
    if (!Engine::Exists()) return nullptr;
    auto& recipes = Engine::Get().Service<ModelPictures>().recipes_;
    const auto found = recipes.find(sprite);
    if (found == recipes.end()) return nullptr;
    Recipe& recipe = found->second;
    // A null result is stored as well, so a builder that fails runs once.
    if (!recipe.built) recipe.built = Entry{recipe.build ? recipe.build() : nullptr, recipe.pose};
    if (!recipe.built->model || recipe.built->model->Indices().empty()) return nullptr;
    return &*recipe.built;
}

}  // namespace engine
