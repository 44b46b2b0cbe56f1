#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/BuiltInTour.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/PrefsDump.h"
#include "app/ScriptDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Random.h"

namespace {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/emberfront";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/emberfront";
    return "emberfront-data";
}

// Opens the save in the data folder; a folder that cannot be made leaves the game on a memory store.
void OpenSave(const std::string& dataDir) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        engine::Log::Line("Cannot create the data folder '" + dataDir + "' (" + error.message() +
                          "); progress will not be kept after this run");
        engine::PlayerPrefs::Use(engine::MakeUnsavedPrefStore({}, {false, "the data folder cannot be made (" + error.message() + ")"}));
        return;
    }
    engine::PlayerPrefs::Use(engine::OpenSqlitePrefStore(SavePath(dataDir)));
}

// A script, the bot, the window, or the headless tour when there is no window.
int RunChosenGame(CommandLine& options) {
    if (!options.script.empty()) {
        if (!options.headless) UseWindowForScripts(options);
        return RunScript(options);
    }
    if (options.autoplayMissions > 0) return RunAutoplay(options);
    if (!options.headless) {
        const int windowed = RunWindowed(options);
        if (windowed != kNoWindowedGame) return windowed;
    }
    return RunBuiltInTour(options);
}

// Changes the save refused during the run (a level's payout) get a last try before the game closes;
// what still cannot be written is named in the log, not lost without a word.
void CloseSave() {
    engine::PlayerPrefs::Save();
    const engine::SaveState state = engine::PlayerPrefs::State();
    if (state.waiting) {
        engine::Log::Line("The game closes with changes the save refused (" + state.cannotSave + "); they are not kept");
    }
}

}  // namespace

std::string SavePath(const std::string& dataDir) { return (std::filesystem::path(dataDir) / "save.db").string(); }

int RunEmberFront(int argc, char** argv) {
    std::string error;
    const auto parsed = CommandLine::Parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "emberfront: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    CommandLine options = *parsed;
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!options.scene.empty()) {
        if (const std::string unknown = UnknownSceneError(options.scene); !unknown.empty()) {
            std::fprintf(stderr, "emberfront: %s\n", unknown.c_str());
            return 2;
        }
    }
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    OpenSave(options.dataDir);
    if (options.prefsDump) return DumpPrefs(engine::PlayerPrefs::Store(), stdout, stderr);

    engine::Random::InitState(options.seed);
    const int status = RunChosenGame(options);
    CloseSave();
    return status;
}
