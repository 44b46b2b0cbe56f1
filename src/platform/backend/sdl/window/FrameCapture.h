// Reads back what was drawn and saves it as a PNG: screenshots, screen tests, bug reports.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/sdl/window/Viewport.h"

namespace engine::sdl {

// Top row first, four bytes (RGBA) per pixel.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    glm::u8vec4 At(int x, int y) const {
        const uint8_t* const p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
};

class FrameCapture {
public:
    // Reads the target's pixels. For the window, call after drawing and before GlesWindow::Swap: the back
    // buffer's contents are undefined once it has been shown.
    static CapturedImage Read(const Viewport& source);
    static bool WritePng(const CapturedImage& image, const std::string& path);
    static bool Capture(const Viewport& source, const std::string& path);
};

}  // namespace engine::sdl
