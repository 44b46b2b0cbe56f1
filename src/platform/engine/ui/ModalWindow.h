// A window that stands between the player and play while it is up: the briefing, the pause and result
// windows, the enlarged map. While one is open the pointer is free, clicks reach only its own controls,
// keyboard and pad focus moves among them, and keys of the windows beneath it wait.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {

class GameObject;
class Scene;

class ModalWindow : public Component {
public:
    // The control that Return, Space or the pad's A press while nothing has the focus; may be empty.
    Ref<GameObject> submit;
    // The control that Escape or the pad's B press; may be empty.
    Ref<GameObject> cancel;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The open window drawn on top; null when none is open.
    static ModalWindow* Topmost(const Scene& scene);
    static bool AnyOpen(const Scene& scene) { return Topmost(scene) != nullptr; }
    // Whether an object may take input now: no window is open, or the object is inside the topmost one.
    static bool Reaches(const Scene& scene, const GameObject& object);

private:
    void Press(const Ref<GameObject>& control) const;

    // The key that opened this window (Escape pausing the game) must not also close it.
    int64_t openedFrame_ = -1;
};

}  // namespace engine
