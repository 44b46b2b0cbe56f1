// The windowed game: the SDL back end, the engine and the game's scenes, run until the player quits.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/BrowserPage.h"
#include "app/GameSetup.h"
#include "app/ScriptDriver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

#if EMBER_HAVE_SDL
#include "platform/backend/sdl/window/SdlBackend.h"
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if EMBER_HAVE_SDL
namespace {

#if defined(__GLIBC__)
// One heap for every thread. The rasteriser's threads would each get one of their own that keeps what
// they once used, and the sound bank's worker, which makes the level's sounds just after its first frame,
// fills the space the shader compiler left in the main heap instead of touching new pages.
constexpr int kHeapArenas = 1;
// Pictures and buffers this large are built, uploaded and let go (the world's surfaces, a model's photo):
// they go back to the system at once instead of staying in the heap as its high-water mark.
constexpr int kReturnedBlockBytes = 256 * 1024;
#endif

// Set before any thread starts.
void KeepTheHeapSmall() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kHeapArenas);
    mallopt(M_MMAP_THRESHOLD, kReturnedBlockBytes);
#endif
}

engine::sdl::SdlBackendOptions BackendOptions(const CommandLine& options, bool scripted) {
    engine::sdl::SdlBackendOptions backend;
    backend.window.width = options.windowWidth;
    backend.window.height = options.windowHeight;
    backend.window.fullscreen = options.fullscreen;
    // A scripted run has nothing to wait for between frames.
    backend.window.vsync = options.vsync && !scripted;
    backend.showFps = options.showFps;
    backend.scripted = scripted;
    return backend;
}

std::unique_ptr<engine::Backend> MakeWindowedBackend(const CommandLine& options, bool scripted, std::string& error) {
    return engine::sdl::SdlBackend::Create(BackendOptions(options, scripted), error);
}

}  // namespace

int RunWindowed(const CommandLine& options) {
    KeepTheHeapSmall();
    std::string error;
    auto backend = MakeWindowedBackend(options, false, error);
    if (!backend) {
        std::fprintf(stderr, "emberfront: %s\n", error.c_str());
        return 1;
    }
    auto engine = std::make_unique<engine::Engine>(std::move(backend), engine::EngineOptions{.dataPath = options.dataDir});
    SetUpGame(*engine, options);
    // The command line has already refused a scene name the game does not have.
    engine->Scenes().SwitchNow(options.scene.empty() ? std::string(kFirstScene) : options.scene);
    if (options.quitAfterFrames == 0) {
        RunFramesUntilQuit(std::move(engine));
        return 0;
    }
    engine->Frame();
    // The moment the first picture was handed to the screen, on the system's monotonic clock, so a
    // start-up measurement can take it from the moment it started this process.
    const auto shown = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first frame shown at %lld ns\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(shown).count()));
    std::fflush(stdout);
    for (int frame = 1; frame < options.quitAfterFrames && !engine->quitRequested(); ++frame) engine->Frame();
    return 0;
}

#else

namespace {
std::unique_ptr<engine::Backend> MakeWindowedBackend(const CommandLine&, bool, std::string& error) {
    error = "this build has no window (SDL2, SDL2_mixer or GLES 3 were missing when it was built).";
    return nullptr;
}
}  // namespace

int RunWindowed(const CommandLine& /*options*/) {
    std::fprintf(stderr, "emberfront: this build has no window; running the headless game instead.\n");
    return kNoWindowedGame;
}

#endif

void UseWindowForScripts(const CommandLine& options) {
    ScriptDriver::UseBackend([options]() -> std::unique_ptr<engine::Backend> {
        std::string error;
        auto backend = MakeWindowedBackend(options, true, error);
        if (!backend) std::fprintf(stderr, "emberfront: %s Running the script headless.\n", error.c_str());
        return backend;
    });
}
