// Frame-time floors of the SDL renderer: how long the cheapest frames take, so scene frames can be judged
// against them. Run it under a display, e.g. tests/sdl/with_xvfb.sh build/bench/frametime.
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/GlesWindow.h"
#include "platform/backend/sdl/MeshLibrary.h"
#include "platform/backend/sdl/SceneRenderer.h"

namespace {

using namespace engine::sdl;

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 600;
constexpr int kCubeRows = 40;
constexpr int kCubeColumns = 50;
constexpr float kCubeSpacing = 2.5f;

struct Context {
    GlesWindow& window;
    MeshLibrary& meshes;
    SceneRenderer& scene;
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
    std::printf("%-16s median %7.3f ms  p95 %7.3f ms  draw calls %d  (%d frames)\n", frameCase.name.c_str(),
                Percentile(milliseconds, 0.5), Percentile(milliseconds, 0.95), drawCalls, kMeasuredFrames);
}

}  // namespace

int main() {
    WindowOptions options;
    options.title = "Ember Front frame-time floors";
    options.vsync = false;
    std::string error;
    const auto window = GlesWindow::Create(options, error);
    if (!window) {
        std::fprintf(stderr, "frametime: %s\n", error.c_str());
        return 1;
    }
    window->SetVsync(false);
    MeshLibrary meshes;
    const auto scene = SceneRenderer::Create(meshes, error);
    if (!scene) {
        std::fprintf(stderr, "frametime: %s\n", error.c_str());
        return 1;
    }
    const glm::ivec2 size = window->DrawableSize();
    std::printf("frame-time floors at %dx%d, vsync %s, renderer %s\n", size.x, size.y, window->Vsync() ? "on" : "off",
                window->RendererName().c_str());
    Context context{*window, meshes, *scene};
    const std::vector<FrameCase> cases = {
        {"clear_and_swap", ClearAndSwap},
        {"lit_cubes_2000", LitCubes},
    };
    for (const FrameCase& frameCase : cases) {
        Measure(context, frameCase);
    }
    return 0;
}
