// Builds the framebuffer object behind a render-to-texture camera.
#include "platform/backend/sdl/render/RenderTarget.h"

#include <GLES3/gl3.h>

namespace engine::sdl {

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "a render target needs a positive size";
        return nullptr;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    auto target = std::make_unique<RenderTarget>(Token{}, framebuffer, texture, depth, width, height);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the render target framebuffer is incomplete (status " + std::to_string(status) + ")";
        return nullptr;
    }
    return target;
}

RenderTarget::RenderTarget(Token, unsigned framebuffer, unsigned colorTexture, unsigned depthBuffer, int width,
                           int height)
    : framebuffer(framebuffer), colorTexture(colorTexture), depthBuffer(depthBuffer), width(width), height(height) {}

void RenderTarget::LetDepthGo() {
    if (depthBuffer == 0) return;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // What was drawn into the picture is finished first: a software driver that still had those draws
    // queued when their depth buffer goes leaves the picture blank.
    glFlush();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glDeleteRenderbuffers(1, &depthBuffer);
    depthBuffer = 0;
}

void RenderTarget::BlitTo(const Viewport& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
#ifdef __EMSCRIPTEN__
    // A browser page wipes the picture it last showed at the first draw or clear that follows, and a blit
    // is neither: without a clear first, the frame's next draw would wipe the blitted picture.
    if (target.framebuffer == 0) glClear(GL_COLOR_BUFFER_BIT);
#endif
    glBlitFramebuffer(0, 0, width, height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
    glDeleteTextures(1, &colorTexture);
}

}  // namespace engine::sdl
