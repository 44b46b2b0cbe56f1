// A scene object: name, tag, active flag, transform and the components that give it behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

// Gives an object its components and the searches over them, within itself, down through its
// children or up through its parents. The object owns its components and holds its transform by
// value, while the scene is only referred to and must outlive it. Scene, Transform and Component
// are friends because they share the private state that drives activation and clean-up.
class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    const std::string& tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag_ == value; }
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool destroyed() const { return destroyed_; }

    // The reference is taken before ownership moves to Attach, and it stays valid as more
    // components are added, since each lives in its own allocation. On an active object outside
    // scene building, Awake and OnEnable have already run when this returns. The constructor of T
    // runs before the owner is set, so it cannot look up sibling components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The cast also matches base classes and interfaces; with several matches, the one attached
    // first wins.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }

    // Searches this object and its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, since nothing below it can be
        // active in the hierarchy.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const Transform* child : transform_.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Starts with this object itself and takes no notice of active flags.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* step = &transform_; step; step = step->parent()) {
            if (T* found = step->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (const Transform* child : transform_.children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    void Unlink();
    void RefreshActiveInHierarchy();
    void BecameActive();
    void BecameInactive();
    void WakeComponent(Component& component);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    // The object's own switch. With this true but the parent inactive, activeInHierarchy_ is
    // false, and the object comes back by itself when the parent does.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Once set, newly attached components are not woken, and changes of the active state run no
    // callbacks.
    bool destroyed_ = false;
    // The scene's creation count when this was made, and whether the scene's per-frame list holds it.
    uint64_t serial_ = 0;
    bool inFrameList_ = false;
    // In order of attachment, which is also the order of the callbacks. Declared last, so
    // components are destroyed first, while the name and transform still exist.
    std::vector<std::unique_ptr<Component>> components_;
};

// Switches an optional object on or off; an empty reference is skipped, as a missing widget is.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Defined here because it needs the complete GameObject. The owner is not checked, so the
// component must already be attached.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
