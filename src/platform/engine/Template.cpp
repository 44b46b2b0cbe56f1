/*
 * Builds objects from recipes in the active scene, and hands destruction to the scene the object
 * itself belongs to.
 */
#include "platform/engine/Template.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

Scene* ActiveScene() { return Engine::Get().Scenes().activeScene(); }

GameObject* Instantiate(const Template& recipe, Vec3 position, Quat rotation, Transform* parent) {
    Scene* scene = ActiveScene();
    // Checked before BeginBuild, so this early return leaves no build open.
    if (!scene || !recipe) {
        Log::Line("The object you want to instantiate is null.");
        return nullptr;
    }
    scene->BeginBuild();
    GameObject& root = recipe.build(*scene);
    if (parent) root.transform().SetParent(parent, false);
    // Placed after parenting, so position and rotation are set with the parent already in place.
    root.transform().position(position);
    root.transform().rotation(rotation);
    scene->EndBuild();
    return &root;
}

void Destroy(GameObject& object, float delaySeconds) { object.scene().Destroy(object, delaySeconds); }

void Destroy(Component& component) { component.gameObject().scene().Destroy(component); }

}  // namespace engine
