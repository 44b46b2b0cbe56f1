// A frame of the real window, captured through the engine's own capture request and read back as pixels.
#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    glm::ivec3 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    int Brightness(int x, int y) const {
        const glm::ivec3 c = At(x, y);
        return c.r + c.g + c.b;
    }
};

// Runs one frame with a capture to the PNG at path and reads it back; an empty picture and a test failure
// when no picture came.
Picture CaptureFrame(engine::Engine& engine, const std::string& path);
