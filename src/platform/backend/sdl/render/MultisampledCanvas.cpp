/*
 * Builds an offscreen framebuffer whose colour and depth buffers hold several samples per pixel,
 * and averages it down into an ordinary target. Create makes the GL objects and hands them to a
 * canvas, which owns them until its destructor. Callers draw into Target(), then call ResolveTo;
 * only colour is carried over.
 */
#include "platform/backend/sdl/render/MultisampledCanvas.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine::sdl {

std::unique_ptr<MultisampledCanvas> MultisampledCanvas::Create(int width, int height, std::string& error) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A driver maximum of 2 gives 2 samples; 0 or 1 fails the check below.
    const int samples = std::min(kSamples, static_cast<int>(most));
    if (width <= 0 || height <= 0 || samples < 2) {
        error = "no multisampling at " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    GLuint buffers[2] = {0, 0};
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    // Same sample count as the colour buffer, or the framebuffer would be incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Leaves framebuffer 0 bound, not the caller's earlier one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Wrapped before the status check, so the early return frees all three GL objects through the
    // destructor.
    auto canvas = std::make_unique<MultisampledCanvas>(Token{}, framebuffer, buffers[0], buffers[1], width, height);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the multisampled framebuffer is incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return canvas;
}

MultisampledCanvas::MultisampledCanvas(Token, unsigned framebuffer, unsigned colorBuffer, unsigned depthBuffer,
                                       int width, int height)
    : framebuffer(framebuffer), colorBuffer(colorBuffer), depthBuffer(depthBuffer), width(width), height(height) {}

MultisampledCanvas::~MultisampledCanvas() {
    glDeleteFramebuffers(1, &framebuffer);
    const GLuint buffers[] = {colorBuffer, depthBuffer};
    glDeleteRenderbuffers(2, buffers);
}

void MultisampledCanvas::ResolveTo(const Viewport& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
    // GL ES rejects a multisampled blit between differing rectangles, so target must match the
    // canvas size.
    glBlitFramebuffer(0, 0, width, height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Later draws and reads both go to the target.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
}

}  // namespace engine::sdl
