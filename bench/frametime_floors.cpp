// Frame time of the game's scenes beside the SDL renderer's floors (the cheapest frames), all measured in one
// run of one program. Run it under a display, e.g. tests/sdl/with_xvfb.sh build/bench/frametime.
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "platform/backend/sdl/window/GlesWindow.h"
#include "platform/backend/sdl/render/SceneRenderer.h"
#include "platform/backend/sdl/window/SdlBackend.h"
#include "platform/backend/sdl/render/SdlRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GraphicsQuality.h"
#include "platform/fpskit/KitRigs.h"

namespace {

using namespace engine::sdl;

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr int kCubeRows = 40;
constexpr int kCubeColumns = 50;
constexpr float kCubeSpacing = 2.5f;

constexpr int kEnemiesInView = 10;

struct Context {
    GlesWindow& window;
    SceneRenderer& scene;
    engine::Engine& engine;
    SdlRenderer& renderer;
};

// One case draws one frame (without swapping) and returns its draw calls.
struct FrameCase {
    std::string name;
    std::function<std::function<int()>(Context&)> prepare;
};

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

std::function<int()> ClearAndSwap(Context& context) {
    return [&context] {
        context.window.Clear({0.1f, 0.1f, 0.1f, 1.0f});
        return 0;
    };
}

std::function<int()> LitCubes(Context& context) {
    auto cubes = std::make_shared<std::vector<DrawInstance>>();
    for (int row = 0; row < kCubeRows; ++row) {
        for (int column = 0; column < kCubeColumns; ++column) {
            const glm::vec3 at{(static_cast<float>(column) - kCubeColumns * 0.5f) * kCubeSpacing, 0.5f,
                               -static_cast<float>(row) * kCubeSpacing};
            const glm::vec4 color{0.3f + 0.7f * static_cast<float>(column) / kCubeColumns, 0.5f,
                                  0.3f + 0.7f * static_cast<float>(row) / kCubeRows, 1.0f};
            cubes->push_back({MeshKind::Box, glm::translate(glm::mat4(1.0f), at), color, SurfacePattern::Checker, 0.0f});
        }
    }
    const glm::vec2 size = glm::vec2(context.window.DrawableSize());
    const CameraView camera = CameraView::Perspective({0.0f, 12.0f, 14.0f}, {0.0f, 0.0f, -30.0f}, glm::radians(60.0f),
                                                      size.x / size.y, 0.1f, 300.0f);
    return [&context, cubes, camera] {
        context.scene.Render(camera, LightSetup{}, *cubes, context.window.DefaultViewport());
        return context.scene.LastDrawCalls();
    };
}

void Report(const std::string& name, const std::vector<double>& milliseconds, int drawCalls, const std::string& extra) {
    std::printf("%-28s median %7.3f ms  p95 %7.3f ms  draw calls %4d  (%d frames)%s\n", name.c_str(),
                Percentile(milliseconds, 0.5), Percentile(milliseconds, 0.95), drawCalls, kMeasuredFrames, extra.c_str());
}

void Measure(Context& context, const FrameCase& frameCase) {
    const std::function<int()> frame = frameCase.prepare(context);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        frame();
        context.window.Swap();
    }
    std::vector<double> milliseconds;
    milliseconds.reserve(kMeasuredFrames);
    int drawCalls = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        drawCalls = frame();
        context.window.Swap();
        // Without a finish the timer would stop before a deferred GPU had done the work.
        context.window.Finish();
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    Report(frameCase.name, milliseconds, drawCalls, "");
}

// Ten soldiers spread across the view of the level's main camera, 10 to 25 m ahead.
void PlaceEnemiesInView(engine::Engine& engine) {
    engine::Scene* scene = engine.Scenes().activeScene();
    const engine::Camera* eyes = engine::Camera::main();
    if (!scene || !eyes) return;
    const glm::vec3 at = eyes->transform().position();
    glm::vec3 forward = eyes->transform().forward();
    forward.y = 0;
    forward = glm::length(forward) > 0 ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    const glm::vec3 right{forward.z, 0, -forward.x};
    for (int i = 0; i < kEnemiesInView; ++i) {
        const float across = (static_cast<float>(i) - (kEnemiesInView - 1) * 0.5f) * 1.6f;
        const float ahead = 10.0f + static_cast<float>(i % 4) * 5.0f;
        const glm::vec3 spot = at + forward * ahead + right * across;
        fpskit::BuildSoldier(*scene, {spot.x, 0.0f, spot.z});
    }
}

// One whole engine frame of a scene: input, logic, culling, UI, drawing and the swap.
void MeasureScene(Context& context, const std::string& name, const std::string& sceneName, bool enemies) {
    engine::Engine& engine = context.engine;
    if (!engine.Scenes().SwitchNow(sceneName)) {
        std::printf("%-28s (no scene named %s)\n", name.c_str(), sceneName.c_str());
        return;
    }
    engine.Frame();
    if (enemies) PlaceEnemiesInView(engine);
    for (int i = 0; i < kWarmUpFrames; ++i) engine.Frame();
    std::vector<double> milliseconds;
    std::vector<double> cpu;
    std::vector<double> logic;
    std::vector<double> cull;
    std::vector<double> ui;
    std::vector<double> gl;
    std::vector<double> rest;
    milliseconds.reserve(kMeasuredFrames);
    int drawCalls = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        context.window.Finish();
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        const FrameTimings& timings = context.renderer.LastTimings();
        cpu.push_back(timings.Total());
        logic.push_back(timings.logic);
        cull.push_back(timings.cull);
        ui.push_back(timings.ui);
        gl.push_back(timings.gl);
        // The swap and the finish: the driver drawing what was handed to it, and the wait for it.
        rest.push_back(milliseconds.back() - timings.Total() - timings.gl);
        drawCalls = context.renderer.LastDrawCalls();
    }
    char extra[256];
    std::snprintf(extra, sizeof extra,
                  "  game CPU median %.3f ms p95 %.3f ms (logic %.3f, culling %.3f, UI %.3f)  GL calls median %.3f ms"
                  "  swap and finish median %.3f ms",
                  Percentile(cpu, 0.5), Percentile(cpu, 0.95), Percentile(logic, 0.5), Percentile(cull, 0.5),
                  Percentile(ui, 0.5), Percentile(gl, 0.5), Percentile(rest, 0.5));
    Report(name, milliseconds, drawCalls, extra);
}

}  // namespace

int main(int argc, char** argv) {
    // An optional argument keeps only the cases whose name contains it, for profiling one scene.
    const std::string only = argc > 1 ? argv[1] : "";
    const auto wanted = [&only](const std::string& name) { return only.empty() || name.find(only) != std::string::npos; };
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    SdlBackendOptions options;
    options.window.title = "Ember Front frame times";
    options.window.vsync = false;
    // Fixed frame steps and no device input, so every run plays the scenes the same way.
    options.scripted = true;
    std::string error;
    auto backend = SdlBackend::Create(options, error);
    if (!backend) {
        std::fprintf(stderr, "frametime: %s\n", error.c_str());
        return 1;
    }
    SdlBackend& sdl = *backend;
    sdl.window().SetVsync(false);
    CommandLine command;
    command.dataDir = std::filesystem::temp_directory_path() / "emberfront-frametime";
    std::filesystem::create_directories(command.dataDir);
    engine::Engine engine(std::move(backend), engine::EngineOptions{.dataPath = command.dataDir});
    SetUpGame(engine, command);
    const glm::ivec2 size = sdl.window().DrawableSize();
    std::printf("frame times at %dx%d, vsync %s, renderer %s\n", size.x, size.y, sdl.window().Vsync() ? "on" : "off",
                sdl.window().RendererName().c_str());
    Context context{sdl.window(), sdl.sceneRenderer(), engine, sdl.sdlRenderer()};
    const std::vector<FrameCase> cases = {
        {"clear_and_swap", ClearAndSwap},
        {"lit_cubes_2000", LitCubes},
    };
    for (const FrameCase& frameCase : cases) {
        if (wanted(frameCase.name)) Measure(context, frameCase);
    }
    struct SceneCase {
        const char* name;
        const char* scene;
        bool enemies;
        engine::GraphicsQuality quality;
    };
    using Quality = engine::GraphicsQuality;
    constexpr SceneCase kScenes[] = {{"scene_menu", "Menu", false, Quality::Medium},
                                     {"scene_store", "Store", false, Quality::Medium},
                                     {"scene_helicopeter", "helicopeter", false, Quality::Medium},
                                     {"scene_level", "Game", false, Quality::Medium},
                                     {"scene_level_10_enemies", "Game", true, Quality::Medium},
                                     {"scene_level_10_enemies_low", "Game", true, Quality::Low},
                                     {"scene_level_10_enemies_high", "Game", true, Quality::High}};
    for (const SceneCase& scene : kScenes) {
        engine::GraphicsSettings::Quality(scene.quality);
        if (wanted(scene.name)) MeasureScene(context, scene.name, scene.scene, scene.enemies);
    }
    return 0;
}
