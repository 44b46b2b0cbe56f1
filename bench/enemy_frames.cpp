// The headless level frame with 5, 50 and 500 soldiers awake, in one run, as table rows: 50 against a fixed
// budget, 500 against the 50-soldier frame: the cost should grow about linearly, at most ten times.
// `enemy_frames N` plays only the level with N soldiers (for a profiler).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchLevel.h"
#include "TableRow.h"

namespace {

constexpr int kRounds = 5;
constexpr int kFramesPerRound = 200;
constexpr int kProfileFrames = 5000;
constexpr double kFiftyBudgetMs = 0.3;
constexpr std::array<int, 3> kSoldiers{5, 50, 500};

double MedianFrameMs(engine::Engine& engine, int frames, std::vector<double>& samples) {
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        bench::KeepPlayerAlive(engine);
    }
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

double PlayRound(int soldiers, std::vector<double>& samples) {
    const auto engine = bench::MakeEngine(soldiers, true);
    const double median = MedianFrameMs(*engine, kFramesPerRound, samples);
    ProfileManager::ResetForNewProcess();
    return median;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        // One long level, so that a profile is mostly its frames.
        const int soldiers = std::max(1, std::atoi(argv[1]));
        std::vector<double> samples;
        const auto engine = bench::MakeEngine(soldiers, true);
        std::printf("headless level frame: %d soldiers %.4f ms\n", soldiers, MedianFrameMs(*engine, kProfileFrames, samples));
        return 0;
    }
    std::array<std::vector<double>, kSoldiers.size()> samples;
    std::array<double, kSoldiers.size()> medians{};
    // The levels take turns, each in an engine of its own, so a busy moment falls on all of them.
    for (int round = 0; round < kRounds; ++round) {
        for (size_t size = 0; size < kSoldiers.size(); ++size) medians[size] = PlayRound(kSoldiers[size], samples[size]);
    }
    std::printf("headless level frame: 5 soldiers %.4f ms, 50 soldiers %.4f ms, 500 soldiers %.4f ms (medians of %d frames each)\n\n",
                medians[0], medians[1], medians[2], kRounds * kFramesPerRound);
    bench::PrintTableLimit("headless frame, 50 soldiers", medians[1], "ms", kFiftyBudgetMs, "level rules, AI, physics");
    bench::PrintTableRow("headless frame, 500 soldiers", medians[2], medians[1], "ms", "50 soldiers", 10.0);
    return 0;
}
