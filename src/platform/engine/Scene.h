// One loaded scene: the objects it owns, the per-frame passes over them, and its per-scene systems.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

// A service that lives with a scene and takes part in its frame (the physics world, for one).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void BeforeUpdate(float /*deltaTime*/) {}
    virtual void AfterUpdate(float /*deltaTime*/) {}
};

// Whether the object has this name, or this path of names: the earlier names are its ancestors, in
// order, though not necessarily adjacent ("WeaponsTab/TxtName").
bool MatchesPath(const GameObject& object, std::string_view path);

// Each kind of scene system gets a small number of its own, the same in every scene.
size_t NextSystemSlot();
template <class S>
size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
}

// Each kind of component looked for across a scene gets a small number of its own, the same in every scene.
size_t NextKindSlot();
template <class T>
size_t KindSlot() {
    static const size_t slot = NextKindSlot();
    return slot;
}

class Scene {
public:
    // The frame's passes over components, as bits: a component is visited only by the passes it may have
    // work in.
    enum FramePass : uint8_t {
        kStartPass = 1,
        kUpdatePass = 2,
        kRoutinePass = 4,
        kLateUpdatePass = 8,
        kGuiPass = 16,
        kAllPasses = 31,
    };
    static constexpr int kPassCount = 5;
    // How often the passes an object needs are worked out again (work it gains is listed as it comes).
    static constexpr int kFramesBetweenIdleSweeps = 60;

    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateObject(std::string name, GameObject& parent) { return CreateObject(std::move(name), &parent.transform()); }

    // While a build is open, components get Awake and OnEnable only when it closes, so that a recipe
    // can set their fields first. Builds nest.
    void BeginBuild() { ++building_; }
    void EndBuild();
    bool building() const { return building_ > 0; }

    // Destroys the object and its children at the end of the frame, or after a delay in game time.
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);

    // The first active object with that name, or with a path of names ("Canvas/Panel/TxtCash").
    GameObject* Find(std::string_view path) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* component : ComponentsOfKind<T>()) {
            if (Counts(*component, includeInactive)) return AsKind<T>(component);
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* component : ComponentsOfKind<T>()) {
            if (Counts(*component, includeInactive)) found.push_back(AsKind<T>(component));
        }
        return found;
    }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    template <class S>
    S& System() {
        if (S* found = FindSystem<S>()) return *found;
        auto created = std::make_unique<S>();
        S& result = *created;
        const size_t slot = SystemSlot<S>();
        if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
        systemsBySlot_[slot] = created.get();
        systems_.push_back(std::move(created));
        return result;
    }
    template <class S>
    S* FindSystem() const {
        const size_t slot = SystemSlot<S>();
        return slot < systemsBySlot_.size() ? static_cast<S*>(systemsBySlot_[slot]) : nullptr;
    }

    // The component may have per-frame work (it is new, came into play, gained a routine or a delayed
    // call): the frame's passes visit it from the next pass on.
    void NoteFrameWork(Component& component);

    // The frame's passes, in the order the engine runs them.
    void RunSystemsBefore(float deltaTime);
    void RunStartAndUpdate();
    void RunRoutines();
    void RunSystemsAfter(float deltaTime);
    void RunLateUpdate();
    void RunGUI();
    void CollectDestroyed();

private:
    friend class GameObject;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    // The components of a kind found across the scene (its subclasses too), active or not, in the order of
    // the objects and of their components. Renderers and scripts ask for a few kinds every frame, over a
    // level of a thousand objects: each kind's list is looked up again only after components came or went.
    struct KindList {
        uint64_t madeAt = 0;
        bool made = false;
        std::vector<Component*> components;
    };
    template <class T>
    const std::vector<Component*>& ComponentsOfKind() const {
        const size_t slot = KindSlot<T>();
        if (kindLists_.size() <= slot) kindLists_.resize(slot + 1);
        KindList& list = kindLists_[slot];
        if (list.made && list.madeAt == componentChanges_) return list.components;
        list.components.clear();
        for (const auto& object : objects_) {
            for (const auto& component : object->components_) {
                if (dynamic_cast<T*>(component.get())) list.components.push_back(component.get());
            }
        }
        list.made = true;
        list.madeAt = componentChanges_;
        return list.components;
    }
    template <class T>
    static T* AsKind(Component* component) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(component);
        } else {
            return dynamic_cast<T*>(component);
        }
    }
    static bool Counts(const Component& component, bool includeInactive) {
        const GameObject& object = component.gameObject();
        return !object.destroyed_ && (includeInactive || object.activeInHierarchy());
    }
    // A component was attached or removed, or objects left the scene: every kind's list is made again.
    void NoteComponentsChanged() { ++componentChanges_; }
    template <class Call>
    void ForEachLiveComponent(FramePass pass, Call&& call);
    void MarkDestroyed(GameObject& object);
    void Teardown(GameObject& object);
    void NoteCreated(GameObject& object);
    // Takes in the objects noted since the last pass, in creation order, and makes each pass's list again
    // when an object's passes changed.
    void RefreshFramed();
    // A new object, or one left out of the passes, joins them from the next pass on.
    void JoinFramed(GameObject& object);
    void TakeInJoining();
    // Puts each noted component of an object already in the list into the passes it now needs, in its place.
    void ListGainedWork();
    // Works out again which passes each visited object needs, and drops those without any.
    void DropIdleFramed();

    std::string name_;
    int building_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    uint64_t nextSerial_ = 0;
    // The objects the frame's passes visit, in creation order (the order of objects_): those that may have
    // per-frame work. Noted objects wait in joining_ so a pass never sees its list change under it.
    std::vector<GameObject*> framed_;
    std::vector<GameObject*> joining_;
    // Each pass's own list of the components it visits, in the order of the framed objects and of their
    // components: a pass never touches a component without work in it, which keeps a crowd's frame within
    // the cache. Made again when objects join or go; a component that gains work is slotted into its place,
    // so one soldier's shout does not make the whole crowd's lists again. Components no longer needing a
    // pass stay in its list until the next sweep: every pass checks what it visits.
    std::array<std::vector<Component*>, kPassCount> passComponents_;
    bool passListsStale_ = false;
    std::vector<Component*> gainedWork_;
    int framesSinceIdleSweep_ = 0;
    std::vector<Ref<GameObject>> awaitingWake_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> doomed_;
    std::vector<Component*> doomedComponents_;
    // The systems in the order they were made, which is the order they run in, and each found by its
    // type's slot: soldiers ask for theirs many times a frame.
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemsBySlot_;
    uint64_t componentChanges_ = 0;
    mutable std::vector<KindList> kindLists_;
};

}  // namespace engine
