/*
 * Answers the game's questions about input from the running engine's InputState, so an engine must
 * exist before any Input call. The back end fills that state at the start of a frame, and EndFrame
 * clears the one-frame parts after drawing. Held keys, held buttons and the look tuning carry
 * over.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"

namespace engine {

// Matching is exact and the names are upper case, so "space" gives None. Some keys have two names,
// such as "ESCAPE" and "BACK".
KeyCode KeyFromName(const std::string& name) {
    static const std::map<std::string, KeyCode> names = {
        {"ESCAPE", KeyCode::Escape}, {"BACK", KeyCode::Escape}, {"Z", KeyCode::Z}, {"SPACE", KeyCode::Space},
        {"RETURN", KeyCode::Return}, {"ENTER", KeyCode::Return}, {"TAB", KeyCode::Tab}, {"SHIFT", KeyCode::LeftShift},
        {"CTRL", KeyCode::LeftControl}, {"ALT", KeyCode::LeftAlt}, {"W", KeyCode::W}, {"A", KeyCode::A},
        {"S", KeyCode::S}, {"D", KeyCode::D}, {"R", KeyCode::R}, {"H", KeyCode::H}, {"E", KeyCode::E},
        {"Q", KeyCode::Q}, {"F", KeyCode::F}, {"G", KeyCode::G}, {"M", KeyCode::M}, {"P", KeyCode::P},
        {"B", KeyCode::B}, {"K", KeyCode::K},
        {"1", KeyCode::Alpha1}, {"2", KeyCode::Alpha2}, {"3", KeyCode::Alpha3}, {"4", KeyCode::Alpha4},
        {"5", KeyCode::Alpha5}, {"6", KeyCode::Alpha6}, {"7", KeyCode::Alpha7}, {"8", KeyCode::Alpha8},
        {"9", KeyCode::Alpha9}, {"0", KeyCode::Alpha0}, {"UP", KeyCode::UpArrow}, {"DOWN", KeyCode::DownArrow},
        {"LEFT", KeyCode::LeftArrow}, {"RIGHT", KeyCode::RightArrow}, {"F11", KeyCode::F11}, {"F12", KeyCode::F12},
    };
    const auto found = names.find(name);
    return found == names.end() ? KeyCode::None : found->second;
}

void InputState::EndFrame() {
    pointerDown = {};
    pointerUp = {};
    scrollDelta = 0;
    keysDown.clear();
    buttonsDown.clear();
    // The look axes are movements, so they would keep turning the view if left standing. The other
    // axes keep their values.
    axes["Mouse X"] = 0;
    axes["Mouse Y"] = 0;
    // An ended touch is dropped only now, so the game sees the Ended phase for one frame. Those
    // left count as stationary until new movement is reported.
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vec2(0);
    }
}

namespace {
const InputState& State() { return Engine::Get().CurrentInput(); }
// Guards the three-element button arrays; any other button reads as not pressed.
bool InRange(int button) { return button >= 0 && button < 3; }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return InRange(button) && State().pointerDown[static_cast<size_t>(button)]; }
bool Input::GetMouseButton(int button) { return InRange(button) && State().pointerHeld[static_cast<size_t>(button)]; }
bool Input::GetMouseButtonUp(int button) { return InRange(button) && State().pointerUp[static_cast<size_t>(button)]; }
Vec2 Input::mousePosition() { return State().pointerPosition; }
float Input::mouseScrollDelta() { return State().scrollDelta; }
bool Input::GetKeyDown(KeyCode key) { return State().keysDown.count(key) > 0; }
bool Input::GetKey(KeyCode key) { return State().keysHeld.count(key) > 0; }

float Input::GetAxis(const std::string& axis) {
    const auto& axes = State().axes;
    const auto found = axes.find(axis);
    return found == axes.end() ? 0.0f : found->second;
}

bool Input::GetButton(const std::string& button) { return State().buttonsHeld.count(button) > 0; }
bool Input::GetButtonDown(const std::string& button) { return State().buttonsDown.count(button) > 0; }
int Input::touchCount() { return static_cast<int>(State().touches.size()); }

void Input::SetLookTuning(const LookTuning& tuning) {
    // A factor of 0 becomes 0.1 and 9 becomes 5. NaN and infinity become 1, as clamp would let NaN
    // through.
    const auto held = [](float factor) {
        return std::isfinite(factor) ? std::clamp(factor, LookTuning::kLeast, LookTuning::kMost) : 1.0f;
    };
    LookTuning& look = Engine::Get().CurrentInput().look;
    look.mouse = held(tuning.mouse);
    look.pad = held(tuning.pad);
    look.touch = held(tuning.touch);
    look.invertVertical = tuning.invertVertical;
}

LookTuning Input::lookTuning() { return State().look; }

// A bad index gives a default Touch, whose phase is Began and finger 0, so it looks like a real
// one; check touchCount first.
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

}  // namespace engine
