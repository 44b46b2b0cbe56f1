/*
 * Runs the per-component side of the frame: enable and disable callbacks, routines, delayed calls
 * and the report of which passes still need the component. Gaining work calls NoteFrameWork, which
 * tells the scene, and FramePasses works out the passes from the current flags and queues. Game
 * callbacks go through SafeCall, so an exception in one ends as a log line. Since callbacks may
 * start or stop work on the same component, the queues are emptied into locals before their
 * entries run.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (value) NoteFrameWork();
    // Before Awake, on an inactive object or while the scene is being built only the flag changes,
    // and no callback is made here.
    if (!owner_ || !awoken_ || !owner_->activeInHierarchy() || owner_->scene().building()) return;
    if (value && !enableNotified_) {
        // Recorded before the call, so an OnEnable that switches its own component off still gets
        // the matching OnDisable.
        enableNotified_ = true;
        SafeCall(*this, "OnEnable", [&] { OnEnable(); });
    } else if (!value && enableNotified_) {
        enableNotified_ = false;
        SafeCall(*this, "OnDisable", [&] { OnDisable(); });
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->destroyed();
}

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // The demangler allocates with malloc, hence free as the deleter; if it fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last scope mark: engine::AudioSource becomes AudioSource.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::StartCoroutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Line("Coroutine couldn't be started because the game object '" + (owner_ ? owner_->name() : std::string()) +
                  "' is inactive!");
        return;
    }
    bool running = false;
    // The first step runs inside this call, so a routine that ends or throws before its first wait
    // is never stored.
    SafeCall(*this, "coroutine", [&] { running = routine.Step(); });
    if (running) {
        routines_.push_back(std::move(routine));
        NoteFrameWork();
    }
}

uint8_t Component::FramePasses() const {
    // Switched off, or on an object out of play, a component does nothing until it comes back, and coming
    // back notes it again.
    if (!enabled_ || !awoken_ || !owner_ || !owner_->activeInHierarchy()) return 0;
    uint8_t passes = 0;
    // Which callbacks are left empty is learned only by running the defaults once, so a component
    // not yet started asks for all of these passes.
    if (!started_) passes |= Scene::kStartPass | Scene::kUpdatePass | Scene::kLateUpdatePass | Scene::kGuiPass;
    if (!noUpdate_) passes |= Scene::kUpdatePass;
    if (!noLateUpdate_) passes |= Scene::kLateUpdatePass;
    if (!noGUI_) passes |= Scene::kGuiPass;
    // Routines and delayed calls share a pass: a started component with no per-frame overrides and
    // one pending Invoke returns just kRoutinePass.
    if (!routines_.empty() || !invokes_.empty()) passes |= Scene::kRoutinePass;
    return passes;
}

void Component::WantsLateUpdate(bool wanted) {
    noLateUpdate_ = !wanted;
    if (wanted) NoteFrameWork();
}

void Component::NoteFrameWork() {
    if (owner_) owner_->scene().NoteFrameWork(*this);
}

void Component::StopAllCoroutines() {
    // A routine may stop its own component's routines while it runs; keep the frames alive until then.
    auto stopped = std::move(routines_);
    routines_.clear();
    // StepRoutines holds the running routines in a local list that this function cannot clear; the
    // changed count tells it to drop them.
    ++stops_;
}

void Component::Invoke(std::function<void()> work, float seconds) {
    invokes_.push_back({Time::time() + seconds, std::move(work)});
    NoteFrameWork();
}

void Component::CancelInvoke() { invokes_.clear(); }

void Component::StepRoutines() {
    if (routines_.empty()) return;
    // Stepping a routine may start another, which appends to routines_; with the list moved out
    // the loop stays valid, and the newcomer is first stepped here on the next call.
    auto running = std::move(routines_);
    routines_.clear();
    const unsigned stopsBefore = stops_;
    for (auto& routine : running) {
        if (stops_ != stopsBefore) break;
        bool alive = false;
        SafeCall(*this, "coroutine", [&] { alive = routine.Step(); });
        if (!alive) continue;
        // Stopped meanwhile, or the object went inactive: the routine ends here.
        if (stops_ != stopsBefore || !owner_->activeInHierarchy() || owner_->destroyed()) continue;
        routines_.push_back(std::move(routine));
    }
}

void Component::RunDueInvokes() {
    if (invokes_.empty()) return;
    const double now = Time::time();
    std::vector<DelayedCall> due;
    // Calls not yet due move to the front and due ones to the back, each group in the order it was
    // added. With calls set for 2 s and then 1 s, both due at 3 s, the 2 s one runs first.
    auto keep = std::stable_partition(invokes_.begin(), invokes_.end(), [now](const DelayedCall& call) { return call.at > now + 1e-9; });
    std::move(keep, invokes_.end(), std::back_inserter(due));
    // Taken out before running, so work that invokes itself again, even with no delay, waits for
    // the next call instead of looping here.
    invokes_.erase(keep, invokes_.end());
    for (auto& call : due) SafeCall(*this, "Invoke", call.work);
}

void SafeCall(Component& component, const char* callback, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Line("Exception in " + component.TypeName() + "." + callback + " on '" + component.gameObject().name() +
                  "': " + error.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no message to log.
        Log::Line("Exception in " + component.TypeName() + "." + callback + " on '" + component.gameObject().name() + "'");
    }
}

}  // namespace engine
