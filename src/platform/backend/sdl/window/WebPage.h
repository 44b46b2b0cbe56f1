// What the SDL back end asks of the web page it runs in, when it runs in a browser; elsewhere these
// do nothing.
#pragma once

#include <string>

namespace engine::sdl {

// Hands a file the game wrote for the player (a screenshot) to the browser as a download.
void OfferDownload(const std::string& path);

// Whether the page decides the window's size: in a browser the game fills the page and follows it, so a
// size the game asks for (the screenshot key's, for one) is not taken.
bool PageSizesTheWindow();

// Whether the page holds the pointer (pointer lock). Always true off the web, where only the game
// itself lets it go.
bool PagePointerLocked();

}  // namespace engine::sdl
