// The game's window and its OpenGL ES 3.0 context; everything else in the SDL back end draws into it.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "platform/backend/sdl/window/Viewport.h"

struct SDL_Window;

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Ember Front";
    // Landscape by default: phones are held sideways for this game.
    int width = 1280;
    int height = 800;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
};

class GlesWindow {
public:
    // Returns null and fills error with what the player or developer can do about it.
    static std::unique_ptr<GlesWindow> Create(const WindowOptions& options, std::string& error);
    ~GlesWindow();
    GlesWindow(const GlesWindow&) = delete;
    GlesWindow& operator=(const GlesWindow&) = delete;

    // Window size in screen coordinates (what UI layout and the mouse use).
    glm::ivec2 WindowSize() const;
    // Size of the GL back buffer in pixels; larger than the window size on high-DPI screens.
    glm::ivec2 DrawableSize() const;
    float PixelScale() const;
    Viewport DefaultViewport() const;

    // False when the driver cannot change the swap interval (Xvfb's software GL cannot): frames then
    // swap as fast as they are drawn.
    bool SetVsync(bool enabled);
    bool Vsync() const;
    bool SetFullscreen(bool enabled);
    bool Fullscreen() const;
    bool ToggleFullscreen() { return SetFullscreen(!Fullscreen()); }
    // Resizes the window (not the desktop) in screen coordinates; ignored for sizes below one pixel.
    void SetSize(int width, int height);

    // Clears the whole back buffer, for frames that draw no scene (loading screens).
    void Clear(const glm::vec4& color);
    // Clears a given target (the window's back buffer or an offscreen picture).
    static void Clear(const glm::vec4& color, const Viewport& target);
    void Swap();
    // Starts the driver drawing the frame handed to it so far and holds the frame back from the screen
    // until ShowHandedOver: the game's next frame of logic then runs while a software rasteriser's threads
    // shade this one, where a swap straight away would keep the game waiting for them.
    void HandOver();
    // Shows the frame last handed over, waiting for the driver to finish it; nothing when none is held.
    void ShowHandedOver();
    // Waits until the GPU has finished every command so far; for timing, never for regular frames.
    void Finish();
    std::string RendererName() const;
    SDL_Window* Handle() const { return window; }

private:
    struct Token {};

public:
    GlesWindow(Token, SDL_Window* window, void* context);

private:

    SDL_Window* window;
    void* context;
    bool handedOver = false;
};

}  // namespace engine::sdl
