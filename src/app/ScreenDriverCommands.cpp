// Driver commands about the picture: capture the screen to a file, check a run drew something, and time
// how fast frames are drawn.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ScriptDriver.h"
#include "app/ScriptNumbers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace {

// A name beside the target that nothing else uses.
std::string PartialName(const std::string& path) {
    std::error_code error;
    for (int attempt = 1;; ++attempt) {
        std::string candidate = path + ".partial-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
    }
}

}  // namespace

void RegisterScreenDriverCommands() {
    // capture FILE: draws a frame and writes it as a PNG; fails on a back end with no picture.
    ScriptDriver::AddCommand("capture", [](ScriptDriver& driver, const std::string& path) {
        driver.RequireStarted("capture");
        if (path.empty()) throw ScriptError("capture needs a file name");
        // The picture goes to a name of its own first: the file named is replaced only by a whole capture.
        const std::string partial = PartialName(path);
        driver.engine().RequestCapture(partial);
        driver.RunFrames(1);
        std::error_code error;
        if (!std::filesystem::exists(partial, error)) throw ExpectFailure("the screen could not be captured to '" + path + "'");
        std::filesystem::rename(partial, path, error);
        if (error) {
            std::filesystem::remove(partial, error);
            throw ExpectFailure("the capture could not be written to '" + path + "' (" + error.message() + ")");
        }
    });
    // time frames N: runs N frames and prints how long they took on the wall clock, for a frame-rate
    // measurement of the windowed game.
    ScriptDriver::AddCommand("time frames", [](ScriptDriver& driver, const std::string& count) {
        driver.RequireStarted("time frames");
        const int frames = ParseCount(count, "time frames");
        if (frames < 1 || frames > kMaxFramesPerLine) {
            throw ScriptError("time frames runs from 1 to " + std::to_string(kMaxFramesPerLine) + " frames");
        }
        const auto start = std::chrono::steady_clock::now();
        driver.RunFrames(frames);
        const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("timed %d frames of %s: %.2f ms a frame, %.1f fps\n", frames, driver.engine().Scenes().activeScene()
                    ? driver.engine().Scenes().activeScene()->name().c_str() : "no scene", milliseconds / frames,
                    1000.0 * frames / milliseconds);
        std::fflush(stdout);
    });
    // expect drawcalls N: the last frame took at least N draw calls (0 means nothing was drawn).
    ScriptDriver::AddCommand("expect drawcalls", [](ScriptDriver& driver, const std::string& count) {
        driver.RequireStarted("expect drawcalls");
        const int wanted = ParseCount(count, "expect drawcalls");
        const int drawn = driver.engine().renderer().LastDrawCalls();
        if (drawn < wanted) {
            throw ExpectFailure("the last frame took " + std::to_string(drawn) + " draw calls, fewer than " + count);
        }
    });
}
