// Cost of one engine frame as the number of active objects grows; the cost per object should stay flat.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace {

// Times frames of a headless engine whose scene holds only components with an empty Update, so the
// result is the engine's own work.
class EmptyUpdate : public engine::Component {
public:
    void Update() override {}
};

void EngineFrame(benchmark::State& state) {
    engine::Log::EchoToStderr(false);
    const auto objects = static_cast<int>(state.range(0));
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>());
    engine.Scenes().Register("bench", {nullptr, [objects](engine::Scene& scene) {
                                           for (int i = 0; i < objects; ++i) scene.CreateObject("o").AddComponent<EmptyUpdate>();
                                       }});
    engine.Scenes().SwitchNow("bench");
    // Runs before the timed loop, so one-off work in the first frame is not counted.
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * objects);
    // The rate is objects per second, and inverting it gives seconds per object: 1000 frames of
    // 1000 objects in 0.02 s make 2e-8, or 20 ns.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Zero objects gives the fixed cost of a frame.
BENCHMARK(EngineFrame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
