// Creates the SDL window with an OpenGL ES 3.0 context and answers size, vsync and fullscreen questions.
#include "platform/backend/sdl/window/GlesWindow.h"

#include <cstring>

#include <GLES3/gl3.h>
#include <SDL.h>

namespace engine::sdl {

namespace {

constexpr int kGlesMajor = 3;
constexpr int kGlesMinor = 0;
constexpr int kDepthBits = 24;

// These must be set before the window is created, since SDL chooses the window's pixel format from
// them as well as the context version.
void RequestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlesMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlesMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Reads SDL's last error, so call it before any further SDL call that could replace that text.
std::string NoDisplayMessage() {
    return std::string("No display is available (SDL: ") + SDL_GetError() +
           "); start the game from a desktop session or with DISPLAY set, or play it headless: "
           "emberfront --headless --script FILE, or emberfront --headless --autoplay N.";
}

}  // namespace

std::unique_ptr<GlesWindow> GlesWindow::Create(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = NoDisplayMessage();
        return nullptr;
    }
    // Without a desktop SDL falls back to drivers that draw where nobody sees (off screen); that is no
    // display for a player, unless someone asked for such a driver by name.
    const char* const driver = SDL_GetCurrentVideoDriver();
    // The driver name can be null, so it is tested before the comparisons.
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                                      std::strcmp(driver, "evdev") == 0);
    const bool noDesktop = !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY");
    // All three conditions are needed: with DISPLAY set, or with SDL_VIDEODRIVER naming a driver,
    // startup continues even on an invisible one.
    if (invisible && noDesktop && !SDL_getenv("SDL_VIDEODRIVER")) {
        // Stored as SDL's error so that NoDisplayMessage picks it up; the message is built before
        // the video subsystem is shut down.
        SDL_SetError("only the '%s' video driver is available", driver);
        error = NoDisplayMessage();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    RequestContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* const window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window == nullptr) {
        error = std::string("The game window could not be created: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        // The error text is copied before the cleanup calls, which then undo the earlier steps in
        // reverse order.
        error = std::string("This display offers no OpenGL ES 3.0 context, which the renderer needs: ") +
                SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the object owns the window, the context and one reference to the video subsystem,
    // and its destructor releases them. make_unique needs a public constructor, hence the Token
    // parameter.
    auto created = std::make_unique<GlesWindow>(Token{}, window, context);
    // The result is ignored on purpose of startup: a driver that refuses the interval still gets a
    // usable window. The context is already current, which the call requires.
    created->SetVsync(options.vsync);
    return created;
}

GlesWindow::GlesWindow(Token, SDL_Window* window, void* context) : window(window), context(context) {}

GlesWindow::~GlesWindow() {
    // The context goes before its window, and the video subsystem last.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlesWindow::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 GlesWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

float GlesWindow::PixelScale() const {
    const glm::ivec2 logical = WindowSize();
    // A drawable 2560 wide on a window 1280 wide gives 2. A width of 0 yields 1 rather than a
    // division by zero.
    return logical.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(logical.x) : 1.0f;
}

Viewport GlesWindow::DefaultViewport() const {
    const glm::ivec2 size = DrawableSize();
    // Framebuffer 0 is the window's own back buffer. The size is queried on every call, so it
    // follows resizes.
    return {0, size.x, size.y};
}

bool GlesWindow::SetVsync(bool enabled) {
    // Adaptive vsync first where the driver has it: a late frame tears instead of waiting a whole refresh.
    if (enabled) {
        return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    }
    return SDL_GL_SetSwapInterval(0) == 0;
}

bool GlesWindow::Vsync() const {
    // Adaptive vsync reports -1, so comparing with 0 counts it as on.
    return SDL_GL_GetSwapInterval() != 0;
}

bool GlesWindow::SetFullscreen(bool enabled) {
    return SDL_SetWindowFullscreen(window, enabled ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool GlesWindow::Fullscreen() const {
    // The desktop flag is made of several bits, including the plain fullscreen one, so the whole
    // mask is compared instead of testing for non-zero.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GlesWindow::SetSize(int width, int height) {
    if (width > 0 && height > 0) {
        SDL_SetWindowSize(window, width, height);
    }
}

void GlesWindow::Clear(const glm::vec4& color) { Clear(color, DefaultViewport()); }

void GlesWindow::Clear(const glm::vec4& color, const Viewport& viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, viewport.framebuffer);
    glViewport(0, 0, viewport.width, viewport.height);
    // glClear obeys the depth mask; if earlier drawing had left it off, the old depth values would
    // survive. The framebuffer and viewport set above stay bound for the drawing that follows.
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlesWindow::Swap() {
    // Any swap shows the held frame too, so the flag is dropped here and a later ShowHandedOver
    // does not swap a second time.
    handedOver = false;
    SDL_GL_SwapWindow(window);
}

void GlesWindow::HandOver() {
    // glFlush submits the queued commands without waiting for them, unlike the glFinish in Finish.
    glFlush();
    handedOver = true;
}

void GlesWindow::ShowHandedOver() {
    if (handedOver) Swap();
}

void GlesWindow::Finish() {
    glFinish();
}

std::string GlesWindow::RendererName() const {
    const auto* const name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on failure, and a std::string must not be built from null.
    return name != nullptr ? name : "unknown";
}

}  // namespace engine::sdl
