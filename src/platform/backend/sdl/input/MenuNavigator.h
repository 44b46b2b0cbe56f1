// Moves a focus between the scene's controls with the arrow keys, Tab or a gamepad and presses the focused
// one. While a window is open, only its own controls take the focus.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class Scene;
class Selectable;
}  // namespace engine

namespace engine::sdl {

class MenuNavigator {
public:
    // Focuses the control nearest to the current one in that direction (y grows downwards); with nothing
    // focused yet, the top-left control.
    void Move(const Scene& scene, glm::vec2 direction);
    // The focused control while it is still on screen and usable; else null.
    GameObject* Focused() const;
    // Tab order: the next control in reading order (left to right, then down), or the one before; wraps
    // around.
    void Cycle(const Scene& scene, int step);
    // Puts the focus on a control; false when it cannot take it (missing, hidden, not usable).
    bool Focus(GameObject* control);
    // Screen centre of the focused control, for the press that activates it.
    bool FocusCentre(glm::vec2& centre) const;
    void Clear() { focused_.reset(); }

private:
    Ref<GameObject> focused_;
};

}  // namespace engine::sdl
