// A multisampled framebuffer (colour and depth) that a small picture is drawn into and then resolved into a
// render target: smooth edges where a low-resolution picture would show stair steps once stretched.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/sdl/window/Viewport.h"

namespace engine::sdl {

class MultisampledCanvas {
    struct Token {};

public:
    // Samples per pixel asked for; fewer when the driver offers fewer.
    static constexpr int kSamples = 4;

    // Null (and error filled) when the driver offers no multisampling at this size.
    static std::unique_ptr<MultisampledCanvas> Create(int width, int height, std::string& error);
    MultisampledCanvas(Token, unsigned framebuffer, unsigned colorBuffer, unsigned depthBuffer, int width, int height);
    ~MultisampledCanvas();
    MultisampledCanvas(const MultisampledCanvas&) = delete;
    MultisampledCanvas& operator=(const MultisampledCanvas&) = delete;

    Viewport Target() const { return {framebuffer, width, height}; }
    // Averages each pixel's samples into a target of the same size.
    void ResolveTo(const Viewport& target) const;

private:
    unsigned framebuffer;
    unsigned colorBuffer;
    unsigned depthBuffer;
    int width;
    int height;
};

}  // namespace engine::sdl
