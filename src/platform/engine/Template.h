// Templates (prefabs) as recipes that build an object tree, and the scene-wide object helpers.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

namespace engine {

struct Template {
    std::string name;
    // Builds the tree in the scene and returns its root.
    std::function<GameObject&(Scene&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// The scene now loaded; null only before the first scene.
Scene* ActiveScene();

// Builds a copy of the template at a position and rotation; its components wake once it is complete.
GameObject* Instantiate(const Template& recipe, Vec3 position, Quat rotation, Transform* parent = nullptr);
void Destroy(GameObject& object, float delaySeconds = 0);
void Destroy(Component& component);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Scene* scene = ActiveScene();
    return scene ? scene->FindObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace engine
