// What a back end gives the engine: frames of input, a renderer, audio, a screen and the platform's switches.
#pragma once

#include <string>

namespace engine {

class AudioService;
class GameObject;
class Renderer;
struct InputState;

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool IsHeadless() const = 0;
    // Gathers the platform's events into the input state and returns the coming frame's length in
    // unscaled seconds.
    virtual float BeginFrame(InputState& input) = 0;
    // Presents the drawn frame.
    virtual void EndFrame() {}

    virtual Renderer& renderer() = 0;
    virtual AudioService& audio() = 0;

    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual void SetResolution(int width, int height, bool fullscreen) = 0;
    virtual bool IsFullscreen() const { return false; }

    virtual void OpenURL(const std::string& url) = 0;
    // The platform asked the game to close (window closed).
    virtual bool CloseRequested() const { return false; }
    // The control that a key or a gamepad would press now, when the platform moves a focus; else null.
    virtual const GameObject* FocusedControl() const { return nullptr; }
};

}  // namespace engine
