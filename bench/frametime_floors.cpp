// Frame time of the game's scenes beside the SDL renderer's floors (the cheapest frames), all measured in one
// run of one program, and the time of each scene change at a 60 Hz pace. Run it under a display, e.g.
// tests/sdl/with_xvfb.sh build/bench/frametime. The cases take turns in rounds, so a busy moment of the
// machine falls on all of them alike; the table rows at the end give each goal's ratio.
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>
#include <set>
#include <thread>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TableRow.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "level/GameController.h"
#include "models/SoldierFigure.h"
#include "platform/backend/sdl/window/GlesWindow.h"
#include "platform/backend/sdl/render/SceneRenderer.h"
#include "platform/backend/sdl/window/SdlBackend.h"
#include "platform/backend/sdl/render/SdlRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GraphicsQuality.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/fpskit/KitRigs.h"

namespace {

using namespace engine::sdl;

constexpr int kWarmUpFrames = 30;
constexpr int kRounds = 4;
constexpr int kFramesPerRound = 150;
// Scene changes are timed at the pace of a 60 Hz display, as a player sees them.
constexpr std::chrono::microseconds kPacedFrame{16667};
constexpr int kMostChangeFrames = 600;
constexpr int kSettleFrames = 30;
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

struct Samples {
    std::vector<double> milliseconds, cpu, logic, cull, ui, gl, rest;
    int drawCalls = 0;
    // Triangles handed to the 3D pass over the measured frames: the vertex work, which llvmpipe does on
    // the calling thread.
    uint64_t triangles = 0;
    // The whole process's processor time over the measured frames (every rasteriser thread included): the
    // work a frame costs, which a busy machine disturbs less than the time on the clock.
    double processCpuMilliseconds = 0;
};

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// One case draws one whole frame, swap included, and returns its draw calls. prepare runs at the start of
// each round and returns nothing when the case cannot run.
struct FrameCase {
    std::string name;
    std::function<std::function<int()>(Context&)> prepare;
    bool scene = false;
};

std::function<int()> SwappedFloor(Context& context, std::function<int()> draw) {
    return [&context, draw = std::move(draw)] {
        const int drawCalls = draw();
        context.window.Swap();
        return drawCalls;
    };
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
        engine::GameObject& soldier = fpskit::BuildSoldier(*scene, {spot.x, 0.0f, spot.z});
        // Dressed as in the level, so the frame pays for the figures the player sees.
        models::DressSoldier(soldier, models::SoldierLook::Varied({0.35f, 0.42f, 0.25f, 1}, static_cast<uint32_t>(i)));
    }
}

// One whole engine frame of a scene at a graphics quality: input, logic, culling, UI, drawing and the swap.
std::function<std::function<int()>(Context&)> SceneFrame(const std::string& sceneName, bool enemies,
                                                          engine::GraphicsQuality quality = engine::GraphicsQuality::Medium) {
    // Each level case starts its rounds at the same start points, one after the other, so every quality and
    // every run sees the same views whichever cases run beside it.
    auto rounds = std::make_shared<int>(0);
    return [sceneName, enemies, quality, rounds](Context& context) -> std::function<int()> {
        engine::Engine& engine = context.engine;
        engine::GraphicsSettings::Quality(quality);
        engine::PlayerPrefs::SetInt(GameController::LOCATION_KEY, (*rounds)++ % GameController::StartPointCount);
        if (!engine.Scenes().SwitchNow(sceneName)) return {};
        engine.Frame();
        if (enemies) PlaceEnemiesInView(engine);
        return [&context] {
            context.engine.Frame();
            return context.renderer.LastDrawCalls();
        };
    };
}

void Record(Context& context, const FrameCase& frameCase, Samples& samples, int drawCalls, double milliseconds) {
    samples.milliseconds.push_back(milliseconds);
    samples.drawCalls = drawCalls;
    if (!frameCase.scene) return;
    const FrameTimings& timings = context.renderer.LastTimings();
    samples.cpu.push_back(timings.Total());
    samples.logic.push_back(timings.logic);
    samples.cull.push_back(timings.cull);
    samples.ui.push_back(timings.ui);
    samples.gl.push_back(timings.gl);
    // The swap and the finish: the driver drawing what was handed to it, and the wait for it.
    samples.rest.push_back(milliseconds - timings.Total() - timings.gl);
}

// Every case in turn for a round of frames, several rounds, so each case's median spans the whole run.
std::map<std::string, Samples> MeasureInRounds(Context& context, const std::vector<FrameCase>& cases) {
    std::map<std::string, Samples> results;
    for (int round = 0; round < kRounds; ++round) {
        for (const FrameCase& frameCase : cases) {
            const std::function<int()> frame = frameCase.prepare(context);
            if (!frame) continue;
            for (int i = 0; i < kWarmUpFrames; ++i) {
                frame();
                context.window.Finish();
            }
            Samples& samples = results[frameCase.name];
            const double cpuBefore = ProcessCpuMilliseconds();
            const uint64_t trianglesBefore = context.scene.TrianglesSent();
            for (int i = 0; i < kFramesPerRound; ++i) {
                const auto start = std::chrono::steady_clock::now();
                const int drawCalls = frame();
                // Without a finish the timer would stop before a deferred GPU had done the work. A scene's
                // frame shows the one before it once its own logic has run, so its frames are timed from
                // one start to the next: a finish here would keep the driver from drawing beside the logic.
                if (!frameCase.scene) context.window.Finish();
                const auto end = std::chrono::steady_clock::now();
                Record(context, frameCase, samples, drawCalls, std::chrono::duration<double, std::milli>(end - start).count());
            }
            samples.processCpuMilliseconds += ProcessCpuMilliseconds() - cpuBefore;
            samples.triangles += context.scene.TrianglesSent() - trianglesBefore;
        }
    }
    return results;
}

// One picture of each scene case as it is measured, for a person to see what the figures are of.
void SavePictures(Context& context, const std::vector<FrameCase>& cases, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const FrameCase& frameCase : cases) {
        if (!frameCase.scene) continue;
        const std::function<int()> frame = frameCase.prepare(context);
        if (!frame) continue;
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        context.engine.RequestCapture((folder / (frameCase.name + ".png")).string());
        frame();
    }
}

void Report(const std::string& name, const Samples& samples) {
    const auto frames = static_cast<double>(samples.milliseconds.size());
    const double mean = std::accumulate(samples.milliseconds.begin(), samples.milliseconds.end(), 0.0) / std::max(frames, 1.0);
    std::printf("%-28s median %7.3f ms  mean %7.3f ms  p95 %7.3f ms  draw calls %4d  triangles %6.0f  (%zu frames)  processor %7.3f ms a frame",
                name.c_str(), Percentile(samples.milliseconds, 0.5), mean, Percentile(samples.milliseconds, 0.95), samples.drawCalls,
                static_cast<double>(samples.triangles) / frames, samples.milliseconds.size(), samples.processCpuMilliseconds / frames);
    if (!samples.cpu.empty()) {
        std::printf("  game CPU median %.3f ms p95 %.3f ms (logic %.3f, culling %.3f, UI %.3f)  GL calls median %.3f ms"
                    "  swap and finish median %.3f ms",
                    Percentile(samples.cpu, 0.5), Percentile(samples.cpu, 0.95), Percentile(samples.logic, 0.5),
                    Percentile(samples.cull, 0.5), Percentile(samples.ui, 0.5), Percentile(samples.gl, 0.5),
                    Percentile(samples.rest, 0.5));
    }
    std::printf("\n");
}

engine::Selectable* ControlBoundTo(engine::Engine& engine, const std::string& word) {
    const engine::Scene* scene = engine.Scenes().activeScene();
    if (!scene) return nullptr;
    for (engine::Selectable* control : scene->FindObjectsOfType<engine::Selectable>()) {
        if (control->interactable && control->enabled() && control->clickListeners().BoundTo(word)) return control;
    }
    return nullptr;
}

// The loading window's bar in the current scene, or null.
const engine::Image* LoadingBar(engine::Engine& engine) {
    const engine::Scene* scene = engine.Scenes().activeScene();
    if (!scene) return nullptr;
    for (const engine::Image* image : scene->FindObjectsOfType<engine::Image>(true)) {
        const engine::Transform* parent = image->transform().parent();
        if (image->gameObject().name() == "bar" && parent && parent->gameObject().name() == "LoadingWindow") return image;
    }
    return nullptr;
}

struct SceneChange {
    const char* name;
    const char* from;
    std::vector<std::string> presses;
    const char* to;
};

struct ChangeResult {
    double milliseconds = -1;
    int frames = 0;
    // Distinct fills of the loading bar on the frames that showed it.
    int barSteps = 0;
    std::string problem;
};

// From the press that starts the change to the end of the first frame drawn in the new scene, at a 60 Hz pace.
ChangeResult TimeSceneChange(Context& context, const SceneChange& change) {
    engine::Engine& engine = context.engine;
    ChangeResult result;
    if (!engine.Scenes().SwitchNow(change.from)) {
        result.problem = std::string("no scene named ") + change.from;
        return result;
    }
    for (int i = 0; i < kSettleFrames; ++i) engine.Frame();
    for (size_t n = 0; n + 1 < change.presses.size(); ++n) {
        engine::Selectable* control = ControlBoundTo(engine, change.presses[n]);
        if (!control) {
            result.problem = "nothing to press for " + change.presses[n];
            return result;
        }
        control->clickListeners().Invoke();
        for (int i = 0; i < kSettleFrames; ++i) engine.Frame();
    }
    engine::Selectable* last = ControlBoundTo(engine, change.presses.back());
    if (!last) {
        result.problem = "nothing to press for " + change.presses.back();
        return result;
    }
    std::set<float> fills;
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    last->clickListeners().Invoke();
    for (int frame = 0; frame < kMostChangeFrames; ++frame) {
        engine.Frame();
        context.window.Finish();
        ++result.frames;
        if (engine.Scenes().activeSceneName() == change.to) {
            result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            result.barSteps = static_cast<int>(fills.size());
            return result;
        }
        if (const engine::Image* bar = LoadingBar(engine); bar && bar->gameObject().activeInHierarchy()) {
            fills.insert(bar->fillAmount);
        }
        next += kPacedFrame;
        std::this_thread::sleep_until(next);
    }
    result.problem = std::string("never reached ") + change.to;
    return result;
}

double MedianOf(const std::map<std::string, Samples>& results, const std::string& name) {
    const auto found = results.find(name);
    return found == results.end() || found->second.milliseconds.empty() ? 0 : Percentile(found->second.milliseconds, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    // --only NAME[,NAME...] keeps the cases whose name contains a NAME, for profiling one scene; --label TEXT names the
    // run in the table rows (such as "two cores" under taskset); --within F widens the goals F times (the two-core
    // goals are within 1.5 times the others); --pictures FOLDER saves a picture of each scene.
    std::string only;
    std::string label;
    std::string pictures;
    double within = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--only") only = argv[i + 1];
        if (option == "--label") label = argv[i + 1];
        if (option == "--pictures") pictures = argv[i + 1];
        if (option == "--within") {
            char* end = nullptr;
            within = std::strtod(argv[i + 1], &end);
            if (end == argv[i + 1] || *end != '\0' || !(within >= 1)) {
                std::fprintf(stderr, "frametime: --within takes a number of at least 1, not '%s'\n", argv[i + 1]);
                return 2;
            }
        }
    }
    // Several names may be given, separated by commas (the floor beside a scene, for instance).
    const auto wanted = [&only](const std::string& name) {
        if (only.empty()) return true;
        size_t start = 0;
        while (start <= only.size()) {
            const size_t comma = std::min(only.find(',', start), only.size());
            const std::string part = only.substr(start, comma - start);
            if (!part.empty() && name.find(part) != std::string::npos) return true;
            start = comma + 1;
        }
        return false;
    };
    engine::Log::EchoToStderr(false);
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
    std::printf("frame times at %dx%d, vsync %s, renderer %s%s%s\n", size.x, size.y, sdl.window().Vsync() ? "on" : "off",
                sdl.window().RendererName().c_str(), label.empty() ? "" : ", ", label.c_str());
    Context context{sdl.window(), sdl.sceneRenderer(), engine, sdl.sdlRenderer()};
    const std::vector<FrameCase> allCases = {
        {"clear_and_swap", [](Context& c) { return SwappedFloor(c, ClearAndSwap(c)); }, false},
        {"lit_cubes_2000", [](Context& c) { return SwappedFloor(c, LitCubes(c)); }, false},
        {"scene_menu", SceneFrame("Menu", false), true},
        {"scene_store", SceneFrame("Store", false), true},
        {"scene_helicopeter", SceneFrame("helicopeter", false), true},
        {"scene_level", SceneFrame("Game", false), true},
        {"scene_level_low", SceneFrame("Game", false, engine::GraphicsQuality::Low), true},
        {"scene_level_10_enemies", SceneFrame("Game", true), true},
        {"scene_level_10_enemies_low", SceneFrame("Game", true, engine::GraphicsQuality::Low), true},
        {"scene_level_10_enemies_high", SceneFrame("Game", true, engine::GraphicsQuality::High), true},
    };
    std::vector<FrameCase> cases;
    for (const FrameCase& frameCase : allCases) {
        if (wanted(frameCase.name)) cases.push_back(frameCase);
    }
    const std::map<std::string, Samples> results = MeasureInRounds(context, cases);
    if (!pictures.empty()) SavePictures(context, cases, pictures);
    for (const FrameCase& frameCase : cases) {
        const auto found = results.find(frameCase.name);
        if (found == results.end()) {
            std::printf("%-28s (could not run)\n", frameCase.name.c_str());
            continue;
        }
        Report(frameCase.name, found->second);
    }

    const std::vector<SceneChange> changes = {
        {"menu to store", "Menu", {"STORE"}, "Store"},
        {"store to level", "Store", {"PLAY"}, "Game"},
        {"level to menu", "Game", {"GoToPlayMode", "PAUSE", "HOME"}, "Menu"},
    };
    std::vector<std::pair<const SceneChange*, ChangeResult>> timedChanges;
    if (only.empty()) {
        for (const SceneChange& change : changes) {
            const ChangeResult result = TimeSceneChange(context, change);
            if (result.problem.empty()) {
                std::printf("change %-15s %7.1f ms  %3d frames at 60 Hz  loading bar drawn at %d fills\n", change.name,
                            result.milliseconds, result.frames, result.barSteps);
            } else {
                std::printf("change %-15s (%s)\n", change.name, result.problem.c_str());
            }
            timedChanges.emplace_back(&change, result);
        }
    }

    const std::string suffix = label.empty() ? "" : " (" + label + ")";
    const double cubes = MedianOf(results, "lit_cubes_2000");
    struct Goal {
        const char* figure;
        const char* name;
        double ratio;
    };
    // A slow machine's first start picks the low quality; the high quality has a budget of its own.
    constexpr Goal kFrameGoals[] = {{"level frame, ten enemies in view (low, a slow machine's pick)", "scene_level_10_enemies_low", 0.5},
                                    {"level frame, ten enemies in view, high quality", "scene_level_10_enemies_high", 1.0},
                                    {"menu frame", "scene_menu", 0.3},
                                    {"store frame", "scene_store", 0.4}};
    std::printf("\n");
    for (const Goal& goal : kFrameGoals) {
        const double game = MedianOf(results, goal.name);
        if (game > 0 && cubes > 0) {
            bench::PrintTableRow(goal.figure + suffix, game, cubes, "ms", "2,000 lit cubes", goal.ratio * within);
        }
    }
    constexpr double kChangeLimit = 150;
    for (const auto& [change, result] : timedChanges) {
        if (!result.problem.empty()) continue;
        bench::PrintTableLimit(std::string("scene change, ") + change->name + suffix, result.milliseconds, "ms",
                               kChangeLimit,
                               std::to_string(result.frames) + " frames at 60 Hz, loading bar at " +
                                   std::to_string(result.barSteps) + " fills");
    }
    return 0;
}
