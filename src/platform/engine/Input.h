// What the player does this frame: pointer, touches, keys and the movement and look axes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class KeyCode {
    None, Escape, Z, Space, Return, Tab, LeftShift, LeftControl, LeftAlt,
    W, A, S, D, R, H, E, Q, F, G, M, P, B, K,
    Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Alpha0,
    UpArrow, DownArrow, LeftArrow, RightArrow, F11, F12,
};

// Parses names such as "ESCAPE", "Z", "SPACE", "1"; KeyCode::None when unknown.
KeyCode KeyFromName(const std::string& name);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// How far the view turns for a device's movement, as the player set it: a factor on each device's own
// speed, and whether pushing up looks down.
struct LookTuning {
    static constexpr float kLeast = 0.1f;
    static constexpr float kMost = 5.0f;
    float mouse = 1.0f;
    float pad = 1.0f;
    float touch = 1.0f;
    bool invertVertical = false;
};

// Filled by the back end before each frame; the game reads it through Input.
struct InputState {
    Vec2 pointerPosition;
    std::array<bool, 3> pointerHeld{};
    std::array<bool, 3> pointerDown{};
    std::array<bool, 3> pointerUp{};
    float scrollDelta = 0;
    std::set<KeyCode> keysHeld;
    std::set<KeyCode> keysDown;
    std::vector<Touch> touches;
    // Named axes: "Horizontal", "Vertical" (movement), "Mouse X", "Mouse Y" (look), each -1..1 or a delta.
    std::map<std::string, float> axes;
    // Named buttons of the game's own mapping ("Fire", "Jump", "Reload", "Run").
    std::set<std::string> buttonsHeld;
    std::set<std::string> buttonsDown;
    // Kept across frames: the back end turns device movement into look with it.
    LookTuning look;

    // Clears what lasts one frame only.
    void EndFrame();
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static float mouseScrollDelta();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static float GetAxis(const std::string& axis);
    static bool GetButton(const std::string& button);
    static bool GetButtonDown(const std::string& button);
    static int touchCount();
    static Touch GetTouch(int index);
    // Takes effect from the next movement on; factors are held between kLeast and kMost.
    static void SetLookTuning(const LookTuning& tuning);
    static LookTuning lookTuning();
};

}  // namespace engine
