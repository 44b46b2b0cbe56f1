#include "platform/backend/sdl/window/SdlBackend.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <future>
#include <optional>

#include "platform/ads/AdService.h"
#include "platform/backend/sdl/ui/FontAtlas.h"
#include "platform/backend/sdl/input/InputMapper.h"
#include "platform/backend/sdl/window/WebPage.h"
#include "platform/backend/sdl/render/MeshLibrary.h"
#include "platform/backend/sdl/render/SceneRenderer.h"
#include "platform/backend/sdl/audio/SdlAudio.h"
#include "platform/backend/sdl/audio/SdlAudioService.h"
#include "platform/backend/sdl/render/SdlRenderer.h"
#include "platform/backend/sdl/ui/UiRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/ModalWindow.h"

namespace engine::sdl {
namespace {

using Clock = std::chrono::steady_clock;

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kFontBaking = std::launch::deferred;
#else
constexpr std::launch kFontBaking = std::launch::async;
#endif

// The player's rig root; while it is active and time runs, the level is being played.
constexpr const char* kPlayerObject = "Player";

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options, std::string& error) {
    // Touches are read as touches: a finger must not also click (and so fire) through a made-up mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The font is baked while the window and its GL context come up, where there are threads to bake it on.
    std::future<BakedFont> font = std::async(kFontBaking, [] {
        BakedFont baked;
        baked.atlas = FontAtlas::Load(FontAtlas::kDefaultFontPath, baked.error);
        return baked;
    });
    auto window = GlesWindow::Create(options.window, error);
    if (!window) return nullptr;
    auto backend = std::make_unique<SdlBackend>(Token{}, options, std::move(window));
    if (!backend->Init(font.get(), error)) return nullptr;
    return backend;
}

SdlBackend::SdlBackend(Token, const SdlBackendOptions& options, std::unique_ptr<GlesWindow> window)
    : options_(options), window_(std::move(window)) {}

bool SdlBackend::Init(BakedFont font, std::string& error) {
    window_->SetVsync(options_.window.vsync);
    meshes_ = std::make_unique<MeshLibrary>();
    scene_ = SceneRenderer::Create(*meshes_);
    font_ = std::move(font.atlas);
    if (!font_) {
        error = font.error;
        return false;
    }
    ui_ = UiRenderer::Create(*font_);
    renderer_ = std::make_unique<SdlRenderer>(*window_, *scene_, *ui_);
    mixer_ = std::make_unique<SdlAudio>();
    audio_ = std::make_unique<SdlAudioService>(*mixer_);
    input_ = std::make_unique<InputMapper>();
    if (!options_.scripted && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) input_->OpenControllers();
    return true;
}

SdlBackend::~SdlBackend() {
    if (window_) SDL_SetRelativeMouseMode(SDL_FALSE);
    input_.reset();
    if (!options_.scripted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    audio_.reset();
    mixer_.reset();
    renderer_.reset();
    ui_.reset();
    font_.reset();
    scene_.reset();
    meshes_.reset();
    window_.reset();
}

Renderer& SdlBackend::renderer() { return *renderer_; }
AudioService& SdlBackend::audio() { return *audio_; }
int SdlBackend::ScreenWidth() const { return window_->WindowSize().x; }
int SdlBackend::ScreenHeight() const { return window_->WindowSize().y; }
bool SdlBackend::IsFullscreen() const { return window_->Fullscreen(); }

void SdlBackend::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) return;
    window_->SetFullscreen(fullscreen);
    if (!fullscreen && !PageSizesTheWindow()) window_->SetSize(width, height);
}

const GameObject* SdlBackend::FocusedControl() const { return input_->Focused(); }

bool SdlBackend::SafeUrl(const std::string& url) {
    const bool known = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    if (!known) return false;
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

void SdlBackend::OpenURL(const std::string& url) {
    if (!SafeUrl(url)) {
        Log::Warning("Not opening '" + url + "': only web and mail addresses are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("The browser could not open " + url + ": " + SDL_GetError());
}

bool SdlBackend::PlayingNow() const {
    if (!Engine::Exists()) return false;
    const Scene* scene = Engine::Get().Scenes().activeScene();
    if (!scene || Time::timeScale() <= 0) return false;
    const GameObject* player = scene->Find(kPlayerObject);
    if (!player || !player->activeInHierarchy()) return false;
    // A window over the level (briefing, pause, results, the map) or an ad card takes the pointer back.
    if (ModalWindow::AnyOpen(*scene)) return false;
    return !Engine::Get().Service<ads::AdService>().OnScreen().card.has_value();
}

void SdlBackend::UpdatePointerCapture() {
    const bool capture = input_->WantsPointerCapture() && focused_ && !options_.scripted;
    if ((SDL_GetRelativeMouseMode() == SDL_TRUE) != capture) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
}

float SdlBackend::BeginFrame(InputState& input) {
    const auto now = Clock::now();
    float seconds = kFixedFrameSeconds;
    if (!options_.scripted && lastFrame_ != Clock::time_point{}) {
        seconds = std::clamp(std::chrono::duration<float>(now - lastFrame_).count(), 0.0f, kLongestFrameSeconds);
    }
    lastFrame_ = now;
    if (!noticeChecked_) {
        noticeChecked_ = true;
        if (const auto notice = mixer_->TakeNotice()) Log::Line(*notice);
    }
    mixer_->Update();

    const Scene* scene = Engine::Exists() ? Engine::Get().Scenes().activeScene() : nullptr;
    const bool playing = PlayingNow();
    input_->Playing(playing);
    const bool heldPointer = playing && SDL_GetRelativeMouseMode();
    const glm::vec2 windowSize = glm::vec2(window_->WindowSize());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closeRequested_ = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                // Keys let go while another window had the focus would stay held forever.
                if (!options_.scripted) input_->FocusLost(input);
                // The pointer goes free at once, not at the next frame's capture check.
                SDL_SetRelativeMouseMode(SDL_FALSE);
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
                if (!options_.scripted) input_->FocusGained();
            }
            continue;
        }
        if (!options_.scripted) input_->Handle(event, input, windowSize, scene);
    }
    if (!options_.scripted) {
        pointerHandBack_.Frame(heldPointer, PagePointerLocked(), seconds, input);
        input_->FinishFrame(input, seconds, windowSize, scene);
        if (input_->TakeFullscreenToggle()) window_->ToggleFullscreen();
        UpdatePointerCapture();
        // While the pointer is captured it aims through the crosshair in the middle of the screen.
        if (SDL_GetRelativeMouseMode()) input.pointerPosition = windowSize * 0.5f;
    }

    FrameExtras& extras = renderer_->Extras();
    extras.stick = input_->Stick(windowSize);
    extras.focused = input_->Focused();
    extras.showFps = options_.showFps;
    extras.logicStart = Clock::now();
    return seconds;
}

void SdlBackend::EndFrame() {
    // A frame with the world drawn into the window is shown by the next frame's drawing, after that frame's
    // logic has run beside the driver's work on this one; the first frame at once. A frame of panels over
    // kept pictures (a menu, the store) is cheap to shade and is swapped at once: held back it only cost more
    // (measured). A page shows its canvas once the frame's call returns: there is nothing to overlap.
#if defined(__EMSCRIPTEN__)
    constexpr bool kOverlapFrames = false;
#else
    constexpr bool kOverlapFrames = true;
#endif
    if (kOverlapFrames && firstShown_ && renderer_->DrewWorldOnScreen()) {
        window_->HandOver();
    } else {
        window_->Swap();
    }
    firstShown_ = true;
    // A software driver's shader compiler keeps several megabytes of its own tables loaded once it has
    // compiled anything. Programs are built on first use, in a few frames after a scene starts, so the
    // compiler is let go after every frame; one that builds a program loads it again. Nothing is done
    // when it is not loaded.
    glReleaseShaderCompiler();
}

}  // namespace engine::sdl
