// Base of every behaviour attached to a scene object, with the engine's lifecycle callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct PointerEvent {
    Vec2 position;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;

    // A short name of the component's class for log lines.
    virtual std::string TypeName() const;

    // Lifecycle, in the order the engine calls it. All empty by default.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults note that they ran: a component without its own Update, LateUpdate or OnGUI is
    // then left out of that pass, and an object without any per-frame work is not visited at all. An
    // override therefore never calls these defaults.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnGUI() { noGUI_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

    // Starts a routine, which runs at once until its first wait. It ends with the object's deactivation.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    int RunningCoroutines() const { return static_cast<int>(routines_.size()); }
    // Calls work after the given game-time seconds, while the component still exists.
    void Invoke(std::function<void()> work, float seconds);
    void CancelInvoke();
    bool IsInvoking() const { return !invokes_.empty(); }

    template <class T>
    T* GetComponent() const;

protected:
    // A LateUpdate with nothing to do for now (a sound source with no voice to follow) leaves its pass,
    // and asks back in when it has work again.
    void WantsLateUpdate(bool wanted);

private:
    friend class GameObject;
    friend class Scene;
    struct DelayedCall {
        double at;
        std::function<void()> work;
    };
    void StepRoutines();
    void RunDueInvokes();
    // The frame's passes that must keep visiting this component (Scene::FramePass bits): none while it is
    // switched off or out of play, or has no per-frame work at all. One not started yet may need any.
    uint8_t FramePasses() const;
    void NoteFrameWork();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    bool noGUI_ = false;
    // The scene's creation count when this was attached (orders components within a pass), and the passes
    // whose lists hold it.
    uint64_t serial_ = 0;
    uint8_t listedPasses_ = 0;
    std::vector<Routine> routines_;
    unsigned stops_ = 0;
    std::vector<DelayedCall> invokes_;
};

// Runs a callback of a component; an escaping exception becomes one log line and the frame goes on.
void SafeCall(Component& component, const char* callback, const std::function<void()>& call);

}  // namespace engine
