// The back end a player runs: an SDL window with GLES 3 drawing, SDL2_mixer sound and every input device.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/backend/sdl/input/PointerHandBack.h"
#include "platform/backend/sdl/window/GlesWindow.h"
#include "platform/engine/Backend.h"

namespace engine::sdl {

class FontAtlas;
class InputMapper;
class MeshLibrary;
class SceneRenderer;
class SdlAudio;
class SdlAudioService;
class SdlRenderer;
class UiRenderer;

struct SdlBackendOptions {
    WindowOptions window;
    bool showFps = false;
    // A scripted run: the script sets the input (the devices are not read) and every frame lasts 1/60 s,
    // so a script plays out the same as in the headless driver while the frames are really drawn.
    bool scripted = false;
};

class SdlBackend final : public Backend {
    struct Token {};

public:
    static constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
    // A frame after a stall (a dragged window, a breakpoint) counts as no longer than this.
    static constexpr float kLongestFrameSeconds = 0.1f;

    // Null with the reason in error when there is no display or no GLES 3 context.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& error);
    SdlBackend(Token, const SdlBackendOptions& options, std::unique_ptr<GlesWindow> window);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // A scripted run keeps the engine's virtual clock, as headless runs do, so its waits repeat exactly.
    bool IsHeadless() const override { return options_.scripted; }
    float BeginFrame(InputState& input) override;
    void EndFrame() override;
    Renderer& renderer() override;
    AudioService& audio() override;

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void SetResolution(int width, int height, bool fullscreen) override;
    bool IsFullscreen() const override;
    // Only web and mail addresses are handed to the system; anything else is refused with a log line.
    void OpenURL(const std::string& url) override;
    bool CloseRequested() const override { return closeRequested_; }
    const GameObject* FocusedControl() const override;

    GlesWindow& window() { return *window_; }
    SceneRenderer& sceneRenderer() { return *scene_; }
    SdlRenderer& sdlRenderer() { return *renderer_; }
    InputMapper& input() { return *input_; }
    const SdlAudio& mixer() const { return *mixer_; }

    // Whether the address may be opened: http, https or mailto with no control characters.
    static bool SafeUrl(const std::string& url);

private:
    // The game's font, or why there is none.
    struct BakedFont {
        std::unique_ptr<FontAtlas> atlas;
        std::string error;
    };
    bool Init(BakedFont font, std::string& error);
    bool PlayingNow() const;
    void UpdatePointerCapture();

    SdlBackendOptions options_;
    std::unique_ptr<GlesWindow> window_;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> mixer_;
    std::unique_ptr<SdlAudioService> audio_;
    std::unique_ptr<InputMapper> input_;
    std::chrono::steady_clock::time_point lastFrame_{};
    bool closeRequested_ = false;
    PointerHandBack pointerHandBack_;
    bool focused_ = true;
    bool noticeChecked_ = false;
    // The first frame is swapped straight away: it is what a player starting the game waits for.
    bool firstShown_ = false;
};

}  // namespace engine::sdl
