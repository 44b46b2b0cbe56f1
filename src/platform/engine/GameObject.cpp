/*
 * Turns changes of the active flags into component callbacks, down the whole tree. SetActive
 * changes an object's own flag, RefreshActiveInHierarchy combines it with the parent's state, and
 * only a changed result goes on to the components and then the children. Attach brings in new
 * components and wakes them at once if the object is already live.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { Unlink(); }

// Children are not destroyed with their parent: they become roots, and their world placement is
// marked as changed.
void GameObject::Unlink() {
    transform_.DetachFromParent();
    for (Transform* child : transform_.children_) {
        child->parent_ = nullptr;
        child->MarkWorldChanged();
    }
    transform_.children_.clear();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_;
    const bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // While the scene is being built, or once the object is destroyed, only the flags are updated
    // down the tree; no callback runs.
    if (scene_.building() || destroyed_) {
        for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
        return;
    }
    if (now) {
        BecameActive();
    } else {
        BecameInactive();
    }
}

void GameObject::BecameActive() {
    // By index, because a callback may add components and so move the vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) WakeComponent(*components_[i]);
    // A callback may have switched the object off again; the children follow what holds now.
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::BecameInactive() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        component.StopAllCoroutines();
        if (component.enableNotified_) {
            component.enableNotified_ = false;
            SafeCall(component, "OnDisable", [&] { component.OnDisable(); });
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        transform_.children()[i]->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::WakeComponent(Component& component) {
    scene_.NoteFrameWork(component);
    if (!component.awoken_) {
        // Set before the call, so waking the component again from inside Awake does not run it
        // twice. A disabled component gets Awake too, but not OnEnable.
        component.awoken_ = true;
        SafeCall(component, "Awake", [&] { component.Awake(); });
    }
    // The active flag is read again here because Awake may have switched the object off.
    if (component.enabled_ && !component.enableNotified_ && activeInHierarchy_) {
        component.enableNotified_ = true;
        SafeCall(component, "OnEnable", [&] { component.OnEnable(); });
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->serial_ = scene_.nextSerial_++;
    Component& attached = *component;
    components_.push_back(std::move(component));
    scene_.NoteComponentsChanged();
    scene_.NoteFrameWork(attached);
    if (activeInHierarchy_ && !scene_.building() && !destroyed_) WakeComponent(attached);
}

}  // namespace engine
