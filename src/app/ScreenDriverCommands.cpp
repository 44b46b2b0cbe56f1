// Driver commands about the picture: capture the screen to a file, and check a run drew something.
#include <filesystem>
#include <string>

#include "app/ScriptDriver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Renderer.h"

void RegisterScreenDriverCommands() {
    // capture FILE: draws a frame and writes it as a PNG; fails on a back end with no picture.
    ScriptDriver::AddCommand("capture", [](ScriptDriver& driver, const std::string& path) {
        driver.RequireStarted("capture");
        if (path.empty()) throw ScriptError("capture needs a file name");
        std::error_code error;
        std::filesystem::remove(path, error);
        driver.engine().RequestCapture(path);
        driver.RunFrames(1);
        if (!std::filesystem::exists(path)) throw ExpectFailure("the screen could not be captured to '" + path + "'");
    });
    // expect drawcalls N: the last frame took at least N draw calls (0 means nothing was drawn).
    ScriptDriver::AddCommand("expect drawcalls", [](ScriptDriver& driver, const std::string& count) {
        driver.RequireStarted("expect drawcalls");
        int wanted = 0;
        try {
            wanted = std::stoi(count);
        } catch (const std::exception&) {
            throw ScriptError("expect drawcalls needs a whole number, not '" + count + "'");
        }
        const int drawn = driver.engine().renderer().LastDrawCalls();
        if (drawn < wanted) {
            throw ExpectFailure("the last frame took " + std::to_string(drawn) + " draw calls, fewer than " + count);
        }
    });
}
