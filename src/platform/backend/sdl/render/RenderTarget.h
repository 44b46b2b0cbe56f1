// An offscreen picture (colour texture + depth) that a second camera draws into and the UI then shows.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/sdl/window/Viewport.h"

namespace engine::sdl {

class RenderTarget {
    struct Token {};

public:
    // Returns null and fills error when the driver refuses the framebuffer.
    static std::unique_ptr<RenderTarget> Create(int width, int height, std::string& error);
    RenderTarget(Token, unsigned framebuffer, unsigned colorTexture, unsigned depthBuffer, int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    Viewport Target() const { return {framebuffer, width, height}; }
    // GL texture name for UiRenderer::Image. Row 0 is the bottom of the picture, so show it with
    // UiRenderer::kFlippedUv.
    unsigned ColorTexture() const { return colorTexture; }
    // Lets the depth buffer go, for a picture that is drawn once and then only shown (the depth is needed
    // only while drawing). Nothing may draw into the target afterwards.
    void LetDepthGo();
    // Stretches the picture over the whole of another target, smoothly.
    void BlitTo(const Viewport& target) const;
    int Width() const { return width; }
    int Height() const { return height; }

private:
    unsigned framebuffer;
    unsigned colorTexture;
    unsigned depthBuffer;
    int width;
    int height;
};

}  // namespace engine::sdl
