// The game's command line: what to run, where the save lives, and how the window looks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool prefsDump = false;
    bool fullscreen = false;
    bool vsync = true;
    bool showFps = false;
    std::string dataDir;
    std::string script;
    std::string adsConfig;
    std::string scene;
    int windowWidth = 1280;
    int windowHeight = 800;
    uint64_t seed = 1;
    int autoplayMissions = 0;
    // 0 runs until the player quits; otherwise the window closes after this many frames (for measuring).
    int quitAfterFrames = 0;

    // Parses argv; on a wrong command line returns nothing and fills the error.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
