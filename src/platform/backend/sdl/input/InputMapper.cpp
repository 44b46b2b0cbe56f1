/*
 * Turns SDL events and polled controllers into the InputState that the rest of the engine reads.
 * Handle takes events one at a time and writes presses, releases and pointer positions at once,
 * while look movement, wheel turns and the touch stick gather in members. FinishFrame then has to
 * run once after the frame's events: it adds the polled pads and builds the axes and named
 * buttons. The playing_ flag decides whether keys, pads and fingers drive the player or move a
 * focus through the menus. Menu confirmation is a faked click at the focused control, pressed in
 * one frame and released in a later one.
 */
#include "platform/backend/sdl/input/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/engine/ui/Selectable.h"

namespace engine::sdl {
namespace {

// SDL axes run from -32768 to 32767, so dividing by this can land just below -1; ControllerAxis
// clamps the result.
constexpr float kAxisMax = 32767.0f;

// The result indexes pointerDown, pointerHeld and pointerUp, so -1 must be caught before use. SDL
// numbers middle before right, which is why the value is mapped and not just shifted.
int PointerButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Rescales what lies outside the dead zone so that output grows from 0 at its edge to 1 at full
// tilt, without a jump. Were the zone 0.2, an input of 0.6 would give (0.6 - 0.2) / 0.8 = 0.5, and
// -0.6 would give -0.5.
float DeadZone(float value) {
    const float magnitude = std::abs(value);
    if (magnitude < InputMapper::kStickDeadZone) return 0.0f;
    return std::copysign((magnitude - InputMapper::kStickDeadZone) / (1.0f - InputMapper::kStickDeadZone), value);
}

// Whether a press here belongs to the UI: an overlay (ad card) or a control takes it.
bool OverUi(const Scene* scene, glm::vec2 position) {
    if (!scene || !Engine::Exists()) return false;
    const PointerHit hit = EventSystem::Raycast(*scene, position, Engine::Get().overlays());
    // A hit on something without a Selectable does not count, so a finger there can still steer or
    // look around.
    return hit.overlay || (hit.handler && hit.handler->GetComponent<Selectable>());
}

// Whether a press here lands on a control that fires: held down, it is the trigger.
bool OverFireControl(const Scene* scene, glm::vec2 position) {
    if (!scene || !Engine::Exists()) return false;
    const PointerHit hit = EventSystem::Raycast(*scene, position, Engine::Get().overlays());
    // An overlay in front of the control takes the press, so it cannot be the trigger then.
    const Selectable* control = hit.handler && !hit.overlay ? hit.handler->GetComponent<Selectable>() : nullptr;
    return control && control->interactable && control->clickListeners().BoundTo(InputMapper::kFireWord);
}

}  // namespace

// Works from scancodes, which are key positions, so W, A, S and D stay in the same place on other
// keyboard layouts. Unmapped keys give None, which both the press and the release path drop.
KeyCode InputMapper::KeyFor(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
        case SDL_SCANCODE_Z: return KeyCode::Z;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_W: return KeyCode::W;
        case SDL_SCANCODE_A: return KeyCode::A;
        case SDL_SCANCODE_S: return KeyCode::S;
        case SDL_SCANCODE_D: return KeyCode::D;
        case SDL_SCANCODE_R: return KeyCode::R;
        case SDL_SCANCODE_H: return KeyCode::H;
        case SDL_SCANCODE_E: return KeyCode::E;
        case SDL_SCANCODE_Q: return KeyCode::Q;
        case SDL_SCANCODE_F: return KeyCode::F;
        case SDL_SCANCODE_G: return KeyCode::G;
        case SDL_SCANCODE_M: return KeyCode::M;
        case SDL_SCANCODE_P: return KeyCode::P;
        case SDL_SCANCODE_B: return KeyCode::B;
        case SDL_SCANCODE_K: return KeyCode::K;
        case SDL_SCANCODE_1: return KeyCode::Alpha1;
        case SDL_SCANCODE_2: return KeyCode::Alpha2;
        case SDL_SCANCODE_3: return KeyCode::Alpha3;
        case SDL_SCANCODE_4: return KeyCode::Alpha4;
        case SDL_SCANCODE_5: return KeyCode::Alpha5;
        case SDL_SCANCODE_6: return KeyCode::Alpha6;
        case SDL_SCANCODE_7: return KeyCode::Alpha7;
        case SDL_SCANCODE_8: return KeyCode::Alpha8;
        case SDL_SCANCODE_9: return KeyCode::Alpha9;
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_F11: return KeyCode::F11;
        case SDL_SCANCODE_F12: return KeyCode::F12;
        default: return KeyCode::None;
    }
}

// Pads are stored by instance id because device indices shift as pads come and go, and the removal
// event carries the instance id.
void InputMapper::OpenControllers() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
        }
    }
}

// Returns true for event types dealt with here, even when the event itself is dropped, and false
// for the rest. Along the way it notes the last device used: touchActive_ decides whether Stick
// shows anything, and pointerLast_ whether a newly opened window gets a focus.
bool InputMapper::Handle(const SDL_Event& event, InputState& input, glm::vec2 windowSize, const Scene* scene) {
    switch (event.type) {
        case SDL_KEYDOWN:
            touchActive_ = false;
            pointerLast_ = false;
            // Auto-repeat would otherwise enter keysDown again and again while a key is held, and
            // would step the menu focus at the keyboard's own rate.
            if (!event.key.repeat) KeyDown(event.key, input, scene);
            return true;
        case SDL_KEYUP:
            if (const KeyCode key = KeyFor(event.key.keysym.scancode); key != KeyCode::None) input.keysHeld.erase(key);
            return true;
        case SDL_MOUSEMOTION:
            // SDL can also report touches as mouse events. Touch already handles the finger, so
            // letting these through would count it twice and clear touchActive_.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            touchActive_ = false;
            if (SDL_GetRelativeMouseMode()) {
                // In relative mode only the movement means anything. SDL's y grows downwards, so
                // it is negated: moving the mouse up by 10 pixels gives yrel -10 and adds upward
                // look.
                look_ += glm::vec2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)) *
                         kMouseDegreesPerPixel * input.look.mouse;
            } else {
                input.pointerPosition = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            touchActive_ = false;
            pointerLast_ = true;
            const int button = PointerButton(event.button.button);
            if (button < 0) return true;
            const auto index = static_cast<size_t>(button);
            if (!SDL_GetRelativeMouseMode()) {
                input.pointerPosition = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // The click that takes the aim back after the window had lost the focus is not a shot.
            if (down && playing_ && pointerAsleep_) {
                pointerAsleep_ = false;
                // The matching release has to be dropped as well, or the game would see pointerUp
                // without a pointerDown before it.
                swallowRelease_ = true;
                return true;
            }
            if (!down && swallowRelease_) {
                swallowRelease_ = false;
                return true;
            }
            if (down) {
                input.pointerDown[index] = true;
            } else {
                input.pointerUp[index] = true;
            }
            input.pointerHeld[index] = down;
            // Kept apart from pointerHeld[0], which fingers and Activate set too. DeviceButtons
            // reads this one, so a tap on a menu control is not taken for "Fire".
            if (index == 0) mouseHeld_ = down;
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its amount with the opposite sign; this brings both kinds to
            // the same direction.
            const float amount = static_cast<float>(event.wheel.y) *
                                 (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            input.scrollDelta += amount;
            // A second sum just for switching weapons, which FinishFrame reads and clears.
            wheel_ += amount;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            touchActive_ = true;
            pointerLast_ = true;
            Touch(event.tfinger, input, windowSize, scene);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            ControllerAdded(event.cdevice.which, input, scene);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (const auto found = controllers_.find(event.cdevice.which); found != controllers_.end()) {
                SDL_GameControllerClose(found->second);
                controllers_.erase(found);
            }
            return true;
        // Only presses are taken from events. Held and released pad buttons come from the polling
        // in FinishFrame.
        case SDL_CONTROLLERBUTTONDOWN:
            ControllerButton(static_cast<SDL_GameControllerButton>(event.cbutton.button), input, scene);
            return true;
        default:
            return false;
    }
}

void InputMapper::KeyDown(const SDL_KeyboardEvent& key, InputState& input, const Scene* scene) {
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (key.keysym.scancode == SDL_SCANCODE_F11 || (alt && key.keysym.scancode == SDL_SCANCODE_RETURN)) {
        fullscreenToggle_ = true;
        // Alt+Return stops here so that it does not also confirm something in a menu. F11 goes on
        // and is recorded as an ordinary key too.
        if (key.keysym.scancode == SDL_SCANCODE_RETURN) return;
    }
    const KeyCode code = KeyFor(key.keysym.scancode);
    if (code == KeyCode::None) return;
    input.keysHeld.insert(code);
    input.keysDown.insert(code);
    // During play the arrow keys move the player through keysHeld in FinishFrame, so they must not
    // step a focus as well.
    if (playing_) return;
    switch (code) {
        case KeyCode::UpArrow: Navigate(scene, {0, -1}); break;
        case KeyCode::DownArrow: Navigate(scene, {0, 1}); break;
        case KeyCode::LeftArrow: Navigate(scene, {-1, 0}); break;
        case KeyCode::RightArrow: Navigate(scene, {1, 0}); break;
        case KeyCode::Tab: Cycle(scene, (key.keysym.mod & KMOD_SHIFT) ? -1 : 1); break;
        case KeyCode::Return: case KeyCode::Space: Confirm(input, scene, code); break;
        default: break;
    }
}

// Only the change into play takes the held buttons over, so calling this each frame with the same
// value does no harm to them. If Space closed a window, "Jump" is in previousButtons_ and stays
// suppressed until Space is let go.
void InputMapper::Playing(bool playing) {
    if (playing && !playing_) {
        // Whatever is held as play begins was pressed for the window that just closed.
        heldOver_ = previousButtons_;
        navigator_.Clear();
    }
    // Outside play the first click after a return belongs to the menu and must not be swallowed.
    if (!playing) pointerAsleep_ = false;
    playing_ = playing;
}

// Releases may go to another window once the focus is gone, so whatever is held is let go here.
// With fingers_ emptied, a late finger-up finds no role and raises no pointerUp.
void InputMapper::FocusLost(InputState& input) {
    input.keysHeld.clear();
    input.pointerHeld = {};
    mouseHeld_ = false;
    fireFinger_ = false;
    fingers_.clear();
    pointerFinger_.reset();
    stickFinger_.reset();
    stickValue_ = glm::vec2(0.0f);
    look_ = glm::vec2(0.0f);
}

void InputMapper::FocusGained() {
    // Set only during play; in a menu the click that brings the window back acts as a normal
    // click.
    if (playing_) pointerAsleep_ = true;
}

// Expects the key to be in keysDown already and decides whether it stays there. A focused control
// uses it up; a topmost window with a submit control leaves it in place for whoever reads
// keysDown; otherwise it is removed and just moves the focus on.
void InputMapper::Confirm(InputState& input, const Scene* scene, KeyCode key) {
    if (Activate(input)) {
        // The focused control took the press; the key must not also act on the window.
        input.keysDown.erase(key);
        return;
    }
    const ModalWindow* window = scene ? ModalWindow::Topmost(*scene) : nullptr;
    if (window && window->submit) return;
    input.keysDown.erase(key);
    Navigate(scene, {0, 1});
}

// The added event carries a device index, not an instance id, so the pad must be opened before it
// can be looked up.
void InputMapper::ControllerAdded(int deviceIndex, InputState& input, const Scene* scene) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (controllers_.contains(id)) {
        // SDL counts opens per pad. A pad that OpenControllers already holds is now open twice,
        // and this gives back the extra reference.
        SDL_GameControllerClose(controller);
        return;
    }
    controllers_[id] = controller;
    // A browser shows a pad to the page only once one of its buttons is pressed, and that button is
    // already down when the pad arrives: it is a press all the same.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        const auto named = static_cast<SDL_GameControllerButton>(button);
        if (SDL_GameControllerGetButton(controller, named)) ControllerButton(named, input, scene);
    }
}

// Pad buttons enter keysDown but not keysHeld, so each is a single press with no key left to
// release later.
void InputMapper::ControllerButton(SDL_GameControllerButton button, InputState& input, const Scene* scene) {
    touchActive_ = false;
    pointerLast_ = false;
    if (button == SDL_CONTROLLER_BUTTON_START || button == SDL_CONTROLLER_BUTTON_BACK) {
        input.keysDown.insert(KeyCode::Escape);
        return;
    }
    if (playing_) {
        // Named buttons come from the held state in FinishFrame; the D-pad is the field kit's cross, each
        // arm the key of its own: the map up, the health kit down, the field shop's ammunition left and kit right.
        if (button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) input.keysDown.insert(KeyCode::H);
        if (button == SDL_CONTROLLER_BUTTON_DPAD_UP) input.keysDown.insert(KeyCode::M);
        if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) input.keysDown.insert(KeyCode::B);
        if (button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) input.keysDown.insert(KeyCode::K);
        return;
    }
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Navigate(scene, {0, -1}); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Navigate(scene, {0, 1}); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Navigate(scene, {-1, 0}); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Navigate(scene, {1, 0}); break;
        // A is Return: it presses the focus, or goes on in a window that has a way on.
        case SDL_CONTROLLER_BUTTON_A:
            // Must come before Confirm, which erases Return when the press is used up; inserted
            // afterwards, it would act a second time.
            input.keysDown.insert(KeyCode::Return);
            Confirm(input, scene, KeyCode::Return);
            break;
        // B goes back, as the back key does on a phone.
        case SDL_CONTROLLER_BUTTON_B: input.keysDown.insert(KeyCode::Escape); break;
        default: break;
    }
}

// Directions follow the screen, so y = 1 is down.
void InputMapper::Navigate(const Scene* scene, glm::vec2 direction) {
    if (scene) navigator_.Move(*scene, direction);
}

void InputMapper::Cycle(const Scene* scene, int step) {
    if (scene) navigator_.Cycle(*scene, step);
}

// Fakes a click at the centre of the focused control and returns false when nothing has the focus.
// Only the press is written here; pendingRelease_ makes FinishFrame send the release.
bool InputMapper::Activate(InputState& input) {
    glm::vec2 centre;
    if (!navigator_.FocusCentre(centre)) return false;
    // A click is still waiting for its release, so this press is reported as taken without
    // starting another.
    if (pendingRelease_ > 0) return true;
    input.pointerPosition = centre;
    input.pointerDown[0] = true;
    input.pointerHeld[0] = true;
    pendingRelease_ = 1;
    return true;
}

// Compares the topmost window with the one seen last and acts only on a change, so a focus the
// player has moved is not reset each frame.
void InputMapper::FollowWindows(const Scene* scene) {
    ModalWindow* window = scene ? ModalWindow::Topmost(*scene) : nullptr;
    GameObject* object = window ? &window->gameObject() : nullptr;
    if (object == lastWindow_.get()) return;
    lastWindow_ = object;
    navigator_.Clear();
    // Someone using a mouse or finger gets no focus. Past this line scene cannot be null, since a
    // window is only looked up when there is one.
    if (!window || pointerLast_) return;
    // Prefers the window's submit control and steps to another one when that cannot take the
    // focus.
    if (!navigator_.Focus(window->submit.get())) navigator_.Cycle(*scene, 1);
}

// SDL gives finger positions as fractions of the window: x = 0.25 in a window 1280 wide is 320.
// The role chosen when a finger lands stays with it until it lifts, wherever it slides.
void InputMapper::Touch(const SDL_TouchFingerEvent& event, InputState& input, glm::vec2 windowSize, const Scene* scene) {
    const glm::vec2 position{event.x * windowSize.x, event.y * windowSize.y};
    const glm::vec2 delta{event.dx * windowSize.x, event.dy * windowSize.y};
    const int fingerId = static_cast<int>(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        Finger finger{FingerRole::Ignored, position, position};
        if (playing_ && !OverUi(scene, position)) {
            // A second finger in the stick zone stays Ignored while the first one steers; it does
            // not turn into a look finger.
            if (position.x < windowSize.x * kTouchStickZone && !stickFinger_) {
                finger.role = FingerRole::Stick;
                stickFinger_ = event.fingerId;
            } else if (position.x >= windowSize.x * kTouchStickZone) {
                finger.role = FingerRole::Look;
            }
        } else if (!pointerFinger_) {
            finger.role = FingerRole::Pointer;
            pointerFinger_ = event.fingerId;
            // Decided once, at the press. Sliding off the control keeps "Fire" held until the
            // finger lifts.
            fireFinger_ = playing_ && OverFireControl(scene, position);
            input.pointerPosition = position;
            input.pointerDown[0] = true;
            input.pointerHeld[0] = true;
        }
        fingers_[event.fingerId] = finger;
        input.touches.push_back({fingerId, position, {0, 0}, TouchPhase::Began});
        return;
    }
    for (engine::Touch& touch : input.touches) {
        if (touch.fingerId != fingerId) continue;
        touch.position = position;
        // Several motion events can arrive in one frame, so their movements are added up.
        touch.deltaPosition += delta;
        // A touch that began this frame keeps saying so.
        if (touch.phase != TouchPhase::Began) touch.phase = event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
        // Lifting outranks Began: a touch that went down and up in one frame reads Ended.
        if (event.type == SDL_FINGERUP) touch.phase = TouchPhase::Ended;
    }
    const auto found = fingers_.find(event.fingerId);
    if (found == fingers_.end()) return;
    Finger& finger = found->second;
    finger.position = position;
    const float radius = kTouchStickRadius * Canvas::ScaleFactor();
    switch (finger.role) {
        case FingerRole::Pointer:
            input.pointerPosition = position;
            break;
        case FingerRole::Stick: {
            // Measures the drag in stick radii, and max keeps a tiny radius from dividing by zero.
            // With a radius of 100, dragging 60 right and 80 down gives (0.6, 0.8); dragging 150
            // right gives 1.5, cut back to 1 below.
            const glm::vec2 offset = (position - finger.origin) / std::max(radius, 1.0f);
            const float length = glm::length(offset);
            stickValue_ = length > 1.0f ? offset / length : offset;
            break;
        }
        case FingerRole::Look:
            look_ += glm::vec2(delta.x, -delta.y) * kTouchDegreesPerPixel * input.look.touch;
            break;
        case FingerRole::Ignored:
            break;
    }
    // A lift has passed through the role switch above first, so its last position and movement
    // still count.
    if (event.type != SDL_FINGERUP) return;
    if (finger.role == FingerRole::Pointer) {
        input.pointerHeld[0] = false;
        input.pointerUp[0] = true;
        pointerFinger_.reset();
        fireFinger_ = false;
    } else if (finger.role == FingerRole::Stick) {
        stickValue_ = glm::vec2(0.0f);
        stickFinger_.reset();
    }
    // Comes last because finger refers to this very entry.
    fingers_.erase(found);
}

// Lets several pads act as one by taking the largest deflection and keeping its sign: -0.9 on one
// pad beats 0.5 on another. With no pad the result is 0.
float InputMapper::ControllerAxis(SDL_GameControllerAxis axis) const {
    float strongest = 0.0f;
    for (const auto& [id, controller] : controllers_) {
        const float value = static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / kAxisMax;
        if (std::abs(value) > std::abs(strongest)) strongest = value;
    }
    return std::clamp(strongest, -1.0f, 1.0f);
}

void InputMapper::FinishFrame(InputState& input, float seconds, glm::vec2 windowSize, const Scene* scene) {
    (void)windowSize;
    // In the frame of a faked press pointerDown[0] is still set, so the release waits for a frame
    // where it has been cleared. Press and release thus never share a frame.
    if (pendingRelease_ > 0 && !input.pointerDown[0]) {
        input.pointerHeld[0] = false;
        input.pointerUp[0] = true;
        pendingRelease_ = 0;
    }
    bool padHeld[SDL_CONTROLLER_BUTTON_MAX] = {};
    for (const auto& [id, controller] : controllers_) {
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            padHeld[button] |= SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0;
        }
    }
    const glm::vec2 leftStick{DeadZone(ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX)), DeadZone(ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY))};
    const glm::vec2 rightStick{DeadZone(ControllerAxis(SDL_CONTROLLER_AXIS_RIGHTX)), DeadZone(ControllerAxis(SDL_CONTROLLER_AXIS_RIGHTY))};
    const bool rightTrigger = ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold;

    const auto held = [&input](KeyCode key) { return input.keysHeld.count(key) > 0 ? 1.0f : 0.0f; };
    // Outside live play no device moves, turns or fires the player: keys and sticks work the windows.
    const float playScale = playing_ ? 1.0f : 0.0f;
    // Devices add up and are clamped afterwards: D with a stick at 0.5 makes 1.5 and ends as 1,
    // while A and D together cancel out.
    float horizontal = held(KeyCode::D) - held(KeyCode::A) + leftStick.x + stickValue_.x;
    // Screen y grows downwards; pushing a stick up walks forward.
    float vertical = held(KeyCode::W) - held(KeyCode::S) - leftStick.y - stickValue_.y;
    horizontal += held(KeyCode::RightArrow) - held(KeyCode::LeftArrow);
    vertical += held(KeyCode::UpArrow) - held(KeyCode::DownArrow);
    input.axes["Horizontal"] = std::clamp(horizontal, -1.0f, 1.0f) * playScale;
    input.axes["Vertical"] = std::clamp(vertical, -1.0f, 1.0f) * playScale;
    // A stick gives a turning speed, so it is multiplied by the frame time; mouse and touch
    // already added distances. A stick at 0.5 for 0.1 seconds adds 0.05 of kStickDegreesPerSecond,
    // before the pad's own sensitivity.
    look_ += glm::vec2(rightStick.x, -rightStick.y) * kStickDegreesPerSecond * seconds * input.look.pad;
    // Inverts the sum once, after mouse, touch and stick have all been added, so it applies to
    // them alike.
    if (input.look.invertVertical) look_.y = -look_.y;
    input.axes["Mouse X"] += look_.x * playScale;
    input.axes["Mouse Y"] += look_.y * playScale;
    // Cleared outside play as well, so movement made in a menu does not swing the view when play
    // starts.
    look_ = glm::vec2(0.0f);

    // Named buttons are rebuilt from every device each frame; "down" is held now and not last frame.
    std::set<std::string> buttons = playing_ ? DeviceButtons(input, padHeld, rightTrigger) : std::set<std::string>{};
    // A name leaves heldOver_ once no device holds it, and the next press then counts. Until then
    // it is taken out of the held set below.
    std::erase_if(heldOver_, [&buttons](const std::string& button) { return !buttons.count(button); });
    for (const std::string& button : heldOver_) buttons.erase(button);
    input.buttonsHeld = buttons;
    for (const std::string& button : buttons) {
        if (!previousButtons_.count(button)) input.buttonsDown.insert(button);
    }
    // Only the direction counts: three notches within a frame switch one weapon.
    if (playing_ && wheel_ > 0) input.buttonsDown.insert("PreviousWeapon");
    if (playing_ && wheel_ < 0) input.buttonsDown.insert("NextWeapon");
    wheel_ = 0;
    // What was held outside play stays "previous", so it cannot count as a fresh press once play begins.
    previousButtons_ = playing_ ? std::move(buttons) : DeviceButtons(input, padHeld, rightTrigger);

    // A held stick steps the menu focus, again after a pause.
    navigationCooldown_ = std::max(0.0f, navigationCooldown_ - seconds);
    if (!playing_) {
        // Turns the stick into whole steps, so (0.7, -0.2) becomes (1, 0).
        const glm::ivec2 step{leftStick.x > 0.5f ? 1 : leftStick.x < -0.5f ? -1 : 0,
                              leftStick.y > 0.5f ? 1 : leftStick.y < -0.5f ? -1 : 0};
        // A new direction moves at once, while the same one has to wait for the cooldown. Letting
        // go stores a zero step, so pushing again also moves at once.
        if (step != glm::ivec2(0) && (step != lastStickStep_ || navigationCooldown_ <= 0)) {
            Navigate(scene, glm::vec2(step));
            navigationCooldown_ = kNavigationRepeatSeconds;
        }
        lastStickStep_ = step;
        FollowWindows(scene);
    } else {
        navigator_.Clear();
        // Forgetting the window makes it count as new when play stops, even if it is the same one
        // as before.
        lastWindow_.reset();
    }
}

// Reports what is held now, whether or not play is on; FinishFrame also calls it outside play to
// fill previousButtons_. The wheel is absent because it has no held state.
std::set<std::string> InputMapper::DeviceButtons(const InputState& input, const bool* padHeld, bool rightTrigger) const {
    const auto held = [&input](KeyCode key) { return input.keysHeld.count(key) > 0; };
    std::set<std::string> buttons;
    if (mouseHeld_ || fireFinger_ || rightTrigger) buttons.insert("Fire");
    if (held(KeyCode::R) || padHeld[SDL_CONTROLLER_BUTTON_X]) buttons.insert("Reload");
    if (held(KeyCode::Space) || padHeld[SDL_CONTROLLER_BUTTON_A]) buttons.insert("Jump");
    if (held(KeyCode::LeftShift) || padHeld[SDL_CONTROLLER_BUTTON_LEFTSTICK]) buttons.insert("Run");
    if (held(KeyCode::E) || padHeld[SDL_CONTROLLER_BUTTON_RIGHTSHOULDER] || padHeld[SDL_CONTROLLER_BUTTON_Y]) buttons.insert("NextWeapon");
    if (held(KeyCode::Q) || padHeld[SDL_CONTROLLER_BUTTON_LEFTSHOULDER]) buttons.insert("PreviousWeapon");
    return buttons;
}

// Gives nothing outside play or once a mouse, key or pad button has been used after the last
// touch.
std::optional<TouchStickView> InputMapper::Stick(glm::vec2 windowSize) const {
    if (!playing_ || !touchActive_) return std::nullopt;
    const float radius = kTouchStickRadius * Canvas::ScaleFactor();
    TouchStickView view;
    view.radius = radius;
    view.held = stickFinger_.has_value();
    if (stickFinger_) {
        // Relies on stickFinger_ naming an entry in fingers_, or at() throws. Touch and FocusLost
        // therefore set and clear the two together.
        view.origin = fingers_.at(*stickFinger_).origin;
    } else {
        // With no finger down the stick rests near the lower left: a radius of 100 puts its centre
        // 160 from the left edge.
        view.origin = {radius * 1.6f, windowSize.y - kTouchStickRestHeight * Canvas::ScaleFactor()};
    }
    // stickValue_ is never longer than 1, so the knob stays within one radius of the origin.
    view.knob = view.origin + stickValue_ * radius;
    return view;
}

}  // namespace engine::sdl
