// Driver commands about the picture: capture the screen to a file, and check a run drew something.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ScriptDriver.h"
#include "app/ScriptNumbers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Renderer.h"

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
