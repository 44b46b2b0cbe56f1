// Headless cost of one level frame (enemy AI, physics and the level's rules) as the enemies in play grow,
// next to the engine's empty frame in the same run; the level's cost should grow about linearly.
#include <benchmark/benchmark.h>

#include "BenchLevel.h"
#include "data/ProfileManager.h"
#include "level/GameController.h"

namespace {

using bench::KeepPlayerAlive;
using bench::MakeEngine;

void EmptyFrame(benchmark::State& state) {
    const auto engine = MakeEngine(0, false);
    for (auto _ : state) engine->Frame();
}

void LevelFrame(benchmark::State& state) {
    const auto enemies = static_cast<int>(state.range(0));
    const auto engine = MakeEngine(enemies, true);
    KeepPlayerAlive(*engine);
    const GameController* controller = GameController::Instance.get();
    for (auto _ : state) {
        engine->Frame();
        state.PauseTiming();
        KeepPlayerAlive(*engine);
        state.ResumeTiming();
    }
    state.counters["enemies_in_play"] = controller ? controller->TotalNPCSpawnedInThisLevel : 0;
    state.counters["us_per_enemy"] = benchmark::Counter(static_cast<double>(state.iterations()) * enemies,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert) ;
    ProfileManager::ResetForNewProcess();
}

BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(LevelFrame)->Arg(5)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
