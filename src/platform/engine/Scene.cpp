/*
 * Owns a scene's objects and runs its frame over short per-pass lists of components, not over
 * every object. New or newly busy objects wait in joining_ and busy components in gainedWork_;
 * RefreshFramed folds both in before each pass, so no list changes while it is being walked.
 * Destruction has two stages: marking sets destroyed_ and queues the object, and CollectDestroyed
 * later runs the callbacks and frees it. The lists hold raw pointers, so whatever frees an object
 * or component must also purge the lists or mark them stale.
 */
#include "platform/engine/Scene.h"

#include <algorithm>
#include <atomic>
#include <bit>

#include "platform/engine/Time.h"

namespace engine {

// The counter sits outside the header's template so that all system types share it: the first type
// asked for gets 0, the next 1. Being atomic, it cannot give two types the same number when
// threads ask at once.
size_t NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

// Counts apart from NextSystemSlot: a kind and a system may share a number, since they index
// different vectors.
size_t NextKindSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Everything goes: disable, then destroy, children with their parents.
    for (auto& object : objects_) {
        // Only roots are marked here, because MarkDestroyed goes down to the children itself.
        if (!object->destroyed_ && !object->transform().parent()) MarkDestroyed(*object);
    }
    // Walked by index because OnDestroy may destroy more objects, which grows doomed_ during the
    // loop.
    for (size_t i = 0; i < doomed_.size(); ++i) Teardown(*doomed_[i]);
    for (auto& object : objects_) object->Unlink();
    doomed_.clear();
    objects_.clear();
    // Systems go after the objects, so they still exist while the callbacks above run and the
    // components are freed.
    systems_.clear();
    systemsBySlot_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto created = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *created;
    objects_.push_back(std::move(created));
    // Serials only grow and objects are only appended, so objects_ stays sorted by serial; the
    // frame lists rely on that order.
    object.serial_ = nextSerial_++;
    JoinFramed(object);
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        parent->childrenStale_ = false;
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    NoteCreated(object);
    return object;
}

// Holds a Ref, not a pointer, because the object may be gone by the time the build closes.
void Scene::NoteCreated(GameObject& object) {
    if (building_ > 0) awaitingWake_.emplace_back(object);
}

void Scene::EndBuild() {
    // With two builds open, the first call takes the count from 2 to 1 and returns; the second
    // reaches 0 and wakes everything. A call with no build open does nothing.
    if (building_ == 0 || --building_ > 0) return;
    // The list is moved out first, so a build opened from an Awake collects its own objects
    // without disturbing this loop.
    auto created = std::move(awaitingWake_);
    awaitingWake_.clear();
    for (auto& ref : created) {
        GameObject* object = ref.get();
        if (!object || object->destroyed_ || !object->activeInHierarchy_) continue;
        // The size is read again on each turn, so components attached while waking are reached
        // too.
        for (size_t i = 0; i < object->components_.size(); ++i) object->WakeComponent(*object->components_[i]);
    }
}

// A delayed request is kept with its due time: 2.5 seconds asked for at time 10 falls due at 12.5.
// Without a delay the object is marked at once, which takes it out of Find and the passes, but its
// callbacks wait for CollectDestroyed.
void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Ref<GameObject>(object), Time::time() + delaySeconds});
        return;
    }
    if (!object.destroyed_) MarkDestroyed(object);
}

// The component stays attached and keeps being visited until CollectDestroyed. Duplicates are
// refused because a second entry would point at a component already freed by the first.
void Scene::Destroy(Component& component) {
    if (std::find(doomedComponents_.begin(), doomedComponents_.end(), &component) == doomedComponents_.end()) {
        doomedComponents_.push_back(&component);
    }
}

void Scene::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    doomed_.push_back(&object);
    for (Transform* child : object.transform().children()) {
        if (!child->gameObject().destroyed_) MarkDestroyed(child->gameObject());
    }
}

// Callbacks are paired: OnDisable goes only to a component that was told it was enabled, and
// OnDestroy only to one that awoke. The flag is cleared before the call, so OnDisable is not sent
// twice.
void Scene::Teardown(GameObject& object) {
    for (auto& component : object.components_) {
        component->StopAllCoroutines();
        if (component->enableNotified_) {
            component->enableNotified_ = false;
            SafeCall(*component, "OnDisable", [&] { component->OnDisable(); });
        }
        if (component->awoken_) SafeCall(*component, "OnDestroy", [&] { component->OnDestroy(); });
    }
}

bool MatchesPath(const GameObject& object, std::string_view path) {
    const auto slash = path.rfind('/');
    if (object.name() != (slash == std::string_view::npos ? path : path.substr(slash + 1))) return false;
    if (slash == std::string_view::npos) return true;
    // Every earlier name must be an ancestor, in order, though not necessarily adjacent.
    std::string_view rest = path.substr(0, slash);
    // Names are used up from the right while climbing. For "A/B/C" on a C whose ancestors are B,
    // X, A: rest is "A/B", B cuts it to "A", X changes nothing, and A empties it, so the path
    // matches.
    for (const Transform* step = object.transform().parent(); step && !rest.empty(); step = step->parent()) {
        const auto cut = rest.rfind('/');
        const std::string_view wanted = cut == std::string_view::npos ? rest : rest.substr(cut + 1);
        if (step->gameObject().name() == wanted) rest = cut == std::string_view::npos ? std::string_view() : rest.substr(0, cut);
    }
    return rest.empty();
}

GameObject* Scene::Find(std::string_view path) const {
    for (const auto& object : objects_) {
        if (!object->destroyed_ && object->activeInHierarchy() && MatchesPath(*object, path)) return object.get();
    }
    return nullptr;
}

// The flag is already set while the object waits in joining_, so it can be queued only once.
void Scene::JoinFramed(GameObject& object) {
    if (object.destroyed_ || object.inFrameList_) return;
    object.inFrameList_ = true;
    joining_.push_back(&object);
}

void Scene::NoteFrameWork(Component& component) {
    GameObject& object = *component.owner_;
    if (object.destroyed_) return;
    // An object already visited takes the component into its passes; one that is not joins them whole.
    if (object.inFrameList_) {
        gainedWork_.push_back(&component);
    } else {
        JoinFramed(object);
    }
}

void Scene::RefreshFramed() {
    // This marks the pass lists stale, so any joining object leads to the full rebuild below.
    if (!joining_.empty()) TakeInJoining();
    if (!passListsStale_) {
        if (!gainedWork_.empty()) ListGainedWork();
        return;
    }
    // Making the lists again takes in whatever gained work meanwhile.
    passListsStale_ = false;
    gainedWork_.clear();
    for (auto& list : passComponents_) list.clear();
    for (GameObject* object : framed_) {
        for (const auto& component : object->components_) {
            const uint8_t passes = component->FramePasses();
            component->listedPasses_ = passes;
            for (int pass = 0; pass < kPassCount; ++pass) {
                if (passes & (1u << pass)) passComponents_[static_cast<size_t>(pass)].push_back(component.get());
            }
        }
    }
}

// Adds passes but never takes any away. A component listed for 2 that now needs 6 is missing 4, so
// it goes only into the routine list. One noted twice has nothing missing the second time.
void Scene::ListGainedWork() {
    const auto madeBefore = [](const Component* a, const Component* b) {
        return a->owner_->serial_ != b->owner_->serial_ ? a->owner_->serial_ < b->owner_->serial_ : a->serial_ < b->serial_;
    };
    for (Component* component : std::exchange(gainedWork_, {})) {
        const uint8_t missing = component->FramePasses() & ~component->listedPasses_;
        if (missing == 0) continue;
        component->listedPasses_ |= missing;
        for (int pass = 0; pass < kPassCount; ++pass) {
            if (!(missing & (1u << pass))) continue;
            auto& list = passComponents_[static_cast<size_t>(pass)];
            // The search needs the list sorted by object serial, then component serial, the same
            // order madeBefore compares.
            list.insert(std::lower_bound(list.begin(), list.end(), component, madeBefore), component);
        }
    }
}

// Call only when joining_ has entries: the comparison below reads the first one added.
void Scene::TakeInJoining() {
    passListsStale_ = true;
    const auto bySerial = [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; };
    std::sort(joining_.begin(), joining_.end(), bySerial);
    const auto middle = static_cast<std::ptrdiff_t>(framed_.size());
    framed_.insert(framed_.end(), joining_.begin(), joining_.end());
    joining_.clear();
    // Mostly new objects, which come last anyway; an older object noted again is merged into its place.
    if (middle > 0 && framed_[static_cast<size_t>(middle) - 1]->serial_ > framed_[static_cast<size_t>(middle)]->serial_) {
        // Serials 1, 4, 9 joined by 6, 12 need this merge, since 9 is above 6; joined by 10, 12
        // they are already in order.
        std::inplace_merge(framed_.begin(), framed_.begin() + middle, framed_.end(), bySerial);
    }
}

void Scene::DropIdleFramed() {
    std::erase_if(framed_, [](GameObject* object) {
        const bool idle = object->destroyed_ || std::none_of(object->components_.begin(), object->components_.end(),
                                                              [](const auto& component) { return component->FramePasses() != 0; });
        // Clearing the flag lets NoteFrameWork bring the object back when it has work again.
        if (idle) object->inFrameList_ = false;
        return idle;
    });
    // Needed even when no object was dropped: a component that lost a pass leaves that list only
    // when the lists are rebuilt.
    passListsStale_ = true;
}

// Takes a single pass bit, whose position is the list index: kRoutinePass is 4, so index 2.
// Listing only means possible work, so each component's state is checked just before its call, as
// an earlier call may have changed it.
template <class Call>
void Scene::ForEachLiveComponent(FramePass pass, Call&& call) {
    RefreshFramed();
    const auto& components = passComponents_[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(pass)))];
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component& component = *components[i];
        const GameObject& object = *component.owner_;
        if (object.destroyed_ || !object.activeInHierarchy_ || !component.enabled_ || !component.awoken_) continue;
        call(component);
    }
}

void Scene::RunSystemsBefore(float deltaTime) {
    // Indexed because a system may create another through System(), which grows systems_; the new
    // one then runs in this same loop.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate(deltaTime);
}

void Scene::RunSystemsAfter(float deltaTime) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate(deltaTime);
}

// All Starts run before the first Update. The second pass refreshes its list, so it can meet
// objects made during Start, but these wait for the next frame because started_ is still false.
void Scene::RunStartAndUpdate() {
    ForEachLiveComponent(kStartPass, [](Component& component) {
        if (component.started_) return;
        component.started_ = true;
        SafeCall(component, "Start", [&] { component.Start(); });
    });
    ForEachLiveComponent(kUpdatePass, [](Component& component) {
        if (component.started_ && !component.noUpdate_) SafeCall(component, "Update", [&] { component.Update(); });
    });
}

// Unlike Update, this does not look at started_, so routines and delayed calls can run before
// Start.
void Scene::RunRoutines() {
    ForEachLiveComponent(kRoutinePass, [](Component& component) {
        component.StepRoutines();
        component.RunDueInvokes();
    });
}

void Scene::RunLateUpdate() {
    ForEachLiveComponent(kLateUpdatePass, [](Component& component) {
        if (component.started_ && !component.noLateUpdate_) {
            SafeCall(component, "LateUpdate", [&] { component.LateUpdate(); });
        }
    });
}

void Scene::RunGUI() {
    ForEachLiveComponent(kGuiPass, [](Component& component) {
        if (component.started_ && !component.noGUI_) SafeCall(component, "OnGUI", [&] { component.OnGUI(); });
    });
    // After the last pass of the frame, now and then: a pass an object showed no work in leaves it alone
    // from now on. Until then it is visited as before, which does no harm.
    if (++framesSinceIdleSweep_ < kFramesBetweenIdleSweeps) return;
    framesSinceIdleSweep_ = 0;
    DropIdleFramed();
}

void Scene::CollectDestroyed() {
    const double now = Time::time();
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& entry = delayedDestroys_[i];
        // The small margin absorbs rounding in the summed time. Entries whose object is already
        // gone are dropped here as well.
        if (entry.at <= now + 1e-9 || !entry.object) {
            if (GameObject* object = entry.object.get(); object && !object->destroyed_) MarkDestroyed(*object);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // The pass lists and gainedWork_ may point at components about to be freed; being stale makes
    // the next refresh discard both unread.
    if (!doomedComponents_.empty()) passListsStale_ = true;
    for (Component* component : std::exchange(doomedComponents_, {})) {
        GameObject& owner = component->gameObject();
        // Teardown handles the components of a destroyed object.
        if (owner.destroyed_) continue;
        auto& list = owner.components_;
        auto found = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == component; });
        if (found == list.end()) continue;
        // Ownership is taken out of the list before the callbacks, so they no longer find the
        // component on its owner; it is freed at the end of this turn.
        std::unique_ptr<Component> removed = std::move(*found);
        list.erase(found);
        NoteComponentsChanged();
        removed->StopAllCoroutines();
        if (removed->enableNotified_) SafeCall(*removed, "OnDisable", [&] { removed->OnDisable(); });
        if (removed->awoken_) SafeCall(*removed, "OnDestroy", [&] { removed->OnDestroy(); });
    }
    if (doomed_.empty()) return;
    // OnDestroy may destroy more objects; those join this pass.
    for (size_t i = 0; i < doomed_.size(); ++i) Teardown(*doomed_[i]);
    for (GameObject* object : doomed_) object->Unlink();
    doomed_.clear();
    const auto gone = [](const GameObject* object) { return object->destroyed_; };
    // These lists must be purged before objects_ frees the objects, because the test reads
    // destroyed_ through their pointers.
    std::erase_if(framed_, gone);
    std::erase_if(joining_, gone);
    passListsStale_ = true;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& object) { return object->destroyed_; });
    NoteComponentsChanged();
}

}  // namespace engine
