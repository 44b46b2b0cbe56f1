// The game's side of the web page it runs in: the page owns the frame loop and may ask the running game
// what it shows. On a desktop only the loop is left.
#pragma once

#include <memory>

namespace engine {
class Engine;
}

// Runs frames until the player quits. On a desktop the loop is ours. A page calls one frame per display
// refresh, so there the engine lives on past this call, and after the last frame the page shows its own
// closing screen.
void RunFramesUntilQuit(std::unique_ptr<engine::Engine> engine);
