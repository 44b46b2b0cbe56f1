// Synthesis of the game's sound bank: every sound at the device's usual format, and the menu music alone
// (the one the first screen asks for).
#include <benchmark/benchmark.h>

#include "platform/backend/sdl/audio/SoundBank.h"

namespace {

using engine::sdl::SoundBank;
using engine::sdl::SoundId;

void WholeBank(benchmark::State& state) {
    for (auto _ : state) {
        const SoundBank bank(SoundBank::kDefaultRate, SoundBank::kDefaultChannels);
        for (int id = 0; id < static_cast<int>(SoundId::Count); ++id) {
            benchmark::DoNotOptimize(bank.Buffer(static_cast<SoundId>(id)).samples.data());
        }
    }
}

void MenuMusic(benchmark::State& state) {
    for (auto _ : state) {
        const SoundBank bank(SoundBank::kDefaultRate, SoundBank::kDefaultChannels);
        benchmark::DoNotOptimize(bank.Buffer(SoundId::MenuMusic).samples.data());
    }
}

void EmptyBank(benchmark::State& state) {
    for (auto _ : state) {
        const SoundBank bank(SoundBank::kDefaultRate, SoundBank::kDefaultChannels);
        benchmark::DoNotOptimize(&bank);
    }
}

BENCHMARK(WholeBank)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyBank)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
