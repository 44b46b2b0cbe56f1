// A page can take the pointer back from live play without the game asking (Escape, as browsers do, or a
// switched tab). The game then pauses as if Escape had reached it; when the browser passes the Escape
// key on as well, that press is not taken a second time (it would resume the game at once).
#pragma once

#include "platform/engine/Input.h"

namespace engine::sdl {

class PointerHandBack {
public:
    // Long enough for the browser's own Escape key to arrive after it gave the pointer back.
    static constexpr float kEchoSeconds = 0.3f;

    // Once a frame, after the events are read: whether the game holds the pointer for live play, whether
    // the page has it now, and the frame's length.
    void Frame(bool captured, bool pageHasPointer, float seconds, InputState& input);

private:
    bool pageHadPointer_ = false;
    float echoLeft_ = 0;
};

}  // namespace engine::sdl
