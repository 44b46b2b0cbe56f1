// Where a pass draws: the window's default framebuffer or an offscreen target, and its size in pixels.
#pragma once

namespace engine::sdl {

struct Viewport {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
};

}  // namespace engine::sdl
