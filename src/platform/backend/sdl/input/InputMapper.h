// Turns SDL's keyboard, mouse, game controller and touch events into the engine's input state, with the
// game's own mapping: movement and look axes and the named buttons the first-person kit reads.
#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/backend/sdl/input/MenuNavigator.h"
#include "platform/engine/Input.h"

namespace engine {
class Scene;
}

namespace engine::sdl {

// The on-screen movement stick of touch play, for drawing.
struct TouchStickView {
    glm::vec2 origin{0.0f};
    glm::vec2 knob{0.0f};
    float radius = 0.0f;
    bool held = false;
};

class InputMapper {
public:
    static constexpr float kMouseDegreesPerPixel = 0.15f;
    static constexpr float kTouchDegreesPerPixel = 0.25f;
    static constexpr float kStickDegreesPerSecond = 160.0f;
    static constexpr float kStickDeadZone = 0.18f;
    static constexpr float kTriggerThreshold = 0.5f;
    // A held stick or d-pad steps the menu focus again after this long.
    static constexpr float kNavigationRepeatSeconds = 0.3f;
    // Share of the screen width, from the left, where a touch starts the movement stick.
    static constexpr float kTouchStickZone = 0.4f;
    // The stick's reach in screen pixels per reference pixel.
    static constexpr float kTouchStickRadius = 90.0f;
    // Where the untouched stick rests, in reference pixels up from the bottom edge: clear of the weapon and
    // ammunition panel in the corner below it, where a thumb naturally lands.
    static constexpr float kTouchStickRestHeight = 320.0f;
    // The operation a touch control is bound to when holding it down is holding the trigger.
    static constexpr const char* kFireWord = "Fire";

    // The key an SDL scancode stands for; KeyCode::None for keys the game does not use.
    static KeyCode KeyFor(SDL_Scancode scancode);

    // Live play: the level runs with a player and no window is up (the pointer is captured, touches move
    // and look, the devices move, aim and fire). Otherwise menus and windows: arrows, Tab, d-pad and stick
    // move a focus between controls, Return, Space or A press it, and no device plays.
    void Playing(bool playing);
    bool Playing() const { return playing_; }
    // The last device used was a touch screen (no pointer capture, the stick is drawn).
    bool TouchActive() const { return touchActive_; }
    // Whether the pointer should be captured for aiming now: in play, until the window loses the focus;
    // after the focus comes back, from the player's first click on (that click is not a shot).
    bool WantsPointerCapture() const { return playing_ && !touchActive_ && !pointerAsleep_; }
    // The window lost the keyboard and pointer: every held key and button is let go.
    void FocusLost(InputState& input);
    void FocusGained();

    // Applies one event; scene may be null (no scene yet). Returns false for events it does not use.
    bool Handle(const SDL_Event& event, InputState& input, glm::vec2 windowSize, const Scene* scene);
    // After the frame's events: axes, named buttons, game controller state, the menu focus press.
    void FinishFrame(InputState& input, float seconds, glm::vec2 windowSize, const Scene* scene);

    std::optional<TouchStickView> Stick(glm::vec2 windowSize) const;
    GameObject* Focused() const { return navigator_.Focused(); }
    // Alt+Enter or F11 was pressed since the last call.
    bool TakeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }

    void OpenControllers();

private:
    enum class FingerRole { Pointer, Stick, Look, Ignored };
    struct Finger {
        FingerRole role = FingerRole::Ignored;
        glm::vec2 origin{0.0f};
        glm::vec2 position{0.0f};
    };

    void KeyDown(const SDL_KeyboardEvent& key, InputState& input, const Scene* scene);
    void Touch(const SDL_TouchFingerEvent& finger, InputState& input, glm::vec2 windowSize, const Scene* scene);
    void Navigate(const Scene* scene, glm::vec2 direction);
    void Cycle(const Scene* scene, int step);
    // Return, Space or A outside play: presses the focused control, else leaves the key to the open
    // window, else puts the focus on the first control.
    void Confirm(InputState& input, const Scene* scene, KeyCode key);
    bool Activate(InputState& input);
    // A window that opens while the keyboard or pad is in use gets the focus on its first control.
    void FollowWindows(const Scene* scene);
    std::set<std::string> DeviceButtons(const InputState& input, const bool* padHeld, bool rightTrigger) const;
    // Opens a pad that came in; buttons it arrives with held count as pressed.
    void ControllerAdded(int deviceIndex, InputState& input, const Scene* scene);
    void ControllerButton(SDL_GameControllerButton button, InputState& input, const Scene* scene);
    float ControllerAxis(SDL_GameControllerAxis axis) const;

    bool playing_ = false;
    bool touchActive_ = false;
    // The last press came from the mouse or a finger rather than the keyboard or a pad.
    bool pointerLast_ = true;
    bool pointerAsleep_ = false;
    // A press that woke the pointer, swallowed until its button comes up.
    bool swallowRelease_ = false;
    // The mouse's left button, and a finger on a fire control: either holds the trigger in play.
    bool mouseHeld_ = false;
    bool fireFinger_ = false;
    // Buttons held when play began (the click that closed a window, a held A): they count once let go.
    std::set<std::string> heldOver_;
    Ref<GameObject> lastWindow_;
    bool fullscreenToggle_ = false;
    glm::vec2 look_{0.0f};
    float wheel_ = 0.0f;
    std::set<std::string> previousButtons_;
    std::set<std::string> pressedThisFrame_;
    std::map<SDL_FingerID, Finger> fingers_;
    std::optional<SDL_FingerID> pointerFinger_;
    std::optional<SDL_FingerID> stickFinger_;
    glm::vec2 stickValue_{0.0f};
    MenuNavigator navigator_;
    // A focus press in two frames: down, then up.
    int pendingRelease_ = 0;
    float navigationCooldown_ = 0.0f;
    glm::ivec2 lastStickStep_{0};
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

}  // namespace engine::sdl
