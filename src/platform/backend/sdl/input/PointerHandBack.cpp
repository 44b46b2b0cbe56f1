/*
 * Compares the pointer's state with that of the frame before and turns its loss during live play
 * into a single Escape press.
 */
#include "platform/backend/sdl/input/PointerHandBack.h"

namespace engine::sdl {

void PointerHandBack::Frame(const bool captured, const bool pageHasPointer, const float seconds, InputState& input) {
    // Runs before the insert below, so the press made here is not erased in its own frame.
    if (echoLeft_ > 0) {
        echoLeft_ -= seconds;
        input.keysDown.erase(KeyCode::Escape);
    }
    const bool handedBack = captured && pageHadPointer_ && !pageHasPointer;
    pageHadPointer_ = captured && pageHasPointer;
    if (!handedBack || input.keysDown.contains(KeyCode::Escape)) return;
    input.keysDown.insert(KeyCode::Escape);
    echoLeft_ = kEchoSeconds;
}

}  // namespace engine::sdl
