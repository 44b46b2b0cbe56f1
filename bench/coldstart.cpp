// Start-up and memory of the game as whole processes beside the bare window's, in one run: the time from
// exec to the first frame on screen (the menu), and the peak memory of a windowed level. Each program is
// started in turn, several times, and the medians compared. The bare window drawing one shaded triangle is
// measured beside them: the part of the peak that is the driver's, before the game draws anything of its own.
// usage: coldstart GAME BARE_WINDOW   (run it under a display, e.g. tests/sdl/with_xvfb.sh)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TableRow.h"

namespace {

constexpr int kRuns = 5;
// Frames of the level before its peak memory is read: past the opening, with the world drawn for a while.
constexpr const char* kLevelFrames = "240";
constexpr const char* kShownLine = "first frame shown at ";

struct RunResult {
    double firstFrameMs = -1;
    double peakMegabytes = 0;
};

// Starts the program, reads its "first frame shown at N ns" line and waits for it.
RunResult Run(const std::vector<std::string>& command) {
    RunResult result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char chunk[512];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) output.append(chunk, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "coldstart: %s did not run to its end\n", command.front().c_str());
        return result;
    }
    // ru_maxrss is in kilobytes on Linux.
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const size_t at = output.find(kShownLine);
    if (at != std::string::npos) {
        const long long shown = std::atoll(output.c_str() + at + std::strlen(kShownLine));
        const long long start =
            std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
        result.firstFrameMs = static_cast<double>(shown - start) / 1e6;
    }
    return result;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: coldstart GAME BARE_WINDOW\n");
        return 2;
    }
    const std::string game = argv[1];
    const std::string bare = argv[2];
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("emberfront-coldstart-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    const std::vector<std::string> menu = {game, "--no-vsync", "--data-dir", data.string(), "--frames", "1"};
    const std::vector<std::string> level = {game, "--no-vsync", "--data-dir", data.string(), "--scene", "Game", "--frames", kLevelFrames};
    const std::vector<std::string> bareFirst = {bare, "--frames", "1"};
    const std::vector<std::string> bareLong = {bare, "--frames", kLevelFrames};
    const std::vector<std::string> bareShaded = {bare, "--frames", kLevelFrames, "--shaded"};
    // One run of each before counting, so both start with the files in the cache and the save made.
    Run(menu);
    Run(bareFirst);
    std::vector<double> gameFirst, floorFirst, gameMemory, floorMemory, shadedMemory;
    for (int run = 0; run < kRuns; ++run) {
        gameFirst.push_back(Run(menu).firstFrameMs);
        floorFirst.push_back(Run(bareFirst).firstFrameMs);
        gameMemory.push_back(Run(level).peakMegabytes);
        floorMemory.push_back(Run(bareLong).peakMegabytes);
        shadedMemory.push_back(Run(bareShaded).peakMegabytes);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    std::printf("first frame from exec: game");
    for (const double ms : gameFirst) std::printf(" %.1f", ms);
    std::printf(" ms, bare window");
    for (const double ms : floorFirst) std::printf(" %.1f", ms);
    const double shaded = Median(shadedMemory);
    const double floor = Median(floorMemory);
    std::printf(" ms\npeak memory: level %.1f MB, bare window %.1f MB, bare window drawing one shaded triangle %.1f MB "
                "(%.2fx the bare window; medians of %d runs)\n\n",
                Median(gameMemory), floor, shaded, floor > 0 ? shaded / floor : 0.0, kRuns);
    bench::PrintTableRow("first menu frame, from exec", Median(gameFirst), Median(floorFirst), "ms", "bare window", 1.5);
    bench::PrintTableRow("peak memory, windowed level", Median(gameMemory), Median(floorMemory), "MB", "bare window", 1.3);
    return 0;
}
