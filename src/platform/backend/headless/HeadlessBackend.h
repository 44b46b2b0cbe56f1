// The headless back end: no window and no sound, a fixed 1/60 s frame, input set by a script or a test.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Backend.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

class HeadlessBackend final : public Backend {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    bool IsHeadless() const override { return true; }
    float BeginFrame(InputState&) override { return kFrameSeconds; }
    Renderer& renderer() override { return renderer_; }
    AudioService& audio() override { return audio_; }
    SilentAudio& silentAudio() { return audio_; }
    NullRenderer& nullRenderer() { return renderer_; }

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetResolution(int width, int height, bool fullscreen) override;
    bool IsFullscreen() const override { return fullscreen_; }

    // Addresses are recorded, never opened.
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    std::vector<std::string> openedUrls;

private:
    NullRenderer renderer_;
    SilentAudio audio_;
    int width_ = 1280;
    int height_ = 800;
    bool fullscreen_ = false;
};

}  // namespace engine
