// The headless level frame with 50 and with 500 soldiers awake, in one run, as table rows: 50 against a
// fixed budget, 500 against the 50-soldier frame: the cost should grow about linearly, at most ten times.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchLevel.h"
#include "TableRow.h"

namespace {

constexpr int kRounds = 5;
constexpr int kFramesPerRound = 200;
constexpr double kFiftyBudgetMs = 0.3;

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

}  // namespace

int main() {
    std::vector<double> fifty;
    std::vector<double> fiveHundred;
    double fiftyMs = 0;
    double fiveHundredMs = 0;
    // The two levels take turns, each in an engine of its own, so a busy moment falls on both.
    for (int round = 0; round < kRounds; ++round) {
        {
            const auto engine = bench::MakeEngine(50, true);
            fiftyMs = MedianFrameMs(*engine, kFramesPerRound, fifty);
            ProfileManager::ResetForNewProcess();
        }
        {
            const auto engine = bench::MakeEngine(500, true);
            fiveHundredMs = MedianFrameMs(*engine, kFramesPerRound, fiveHundred);
            ProfileManager::ResetForNewProcess();
        }
    }
    std::printf("headless level frame: 50 soldiers %.3f ms, 500 soldiers %.3f ms (medians of %d frames each)\n\n",
                fiftyMs, fiveHundredMs, kRounds * kFramesPerRound);
    bench::PrintTableLimit("headless frame, 50 soldiers", fiftyMs, "ms", kFiftyBudgetMs, "level rules, AI, physics");
    bench::PrintTableRow("headless frame, 500 soldiers", fiveHundredMs, fiftyMs, "ms", "50 soldiers", 10.0);
    return 0;
}
