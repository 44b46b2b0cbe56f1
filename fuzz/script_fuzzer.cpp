// Fuzz target: any bytes as a driver script. The reader, the words and numbers of each line and the
// commands that act on the save before the game starts must end in a clean verdict (run, malformed,
// unmet), never a crash, a hang or an escaped exception.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/ScriptDriver.h"
#include "app/ScriptNumbers.h"
#include "app/ScriptReader.h"
#include "data/ProfileManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace {

// Starting the game is not parsing; a listing of the scene would only fill the output.
bool LeftOut(const std::string& verb) { return verb == "start" || verb == "dump"; }

void ParseNumbers(const std::string& words) {
    for (std::string rest = words; !rest.empty();) {
        auto [word, tail] = SplitWord(rest);
        try {
            ParseCount(word, "count");
        } catch (const ScriptError&) {
        }
        try {
            ParseDecimal(word, "decimal");
        } catch (const ScriptError&) {
        }
        try {
            ParseSecondsAsFrames(word, "seconds");
        } catch (const ScriptError&) {
        }
        if (tail.size() >= rest.size()) break;
        rest = std::move(tail);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::EchoToStderr(false);
    engine::Log::Clear();
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    ProfileManager::ResetForNewProcess();

    std::string error;
    const auto lines = SplitScriptLines(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!lines) return 0;
    ScriptDriver driver{CommandLine{}};
    for (const std::string& line : *lines) {
        const std::string command = ScriptCommand(line);
        const auto [verb, rest] = SplitWord(command);
        ParseNumbers(rest);
        if (LeftOut(verb)) continue;
        try {
            driver.RunLine(line);
        } catch (const ScriptError&) {
        } catch (const ExpectFailure&) {
        }
    }
    return 0;
}
