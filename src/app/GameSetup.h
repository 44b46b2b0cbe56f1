// Wiring shared by every way of running the game: the save's place, the scenes, the run-long services.
#pragma once

#include <functional>
#include <string>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

// The save file inside a data folder.
std::string SavePath(const std::string& dataDir);

// Registers the game's scenes and configures the services of a freshly made engine.
void SetUpGame(engine::Engine& engine, const CommandLine& options);

// Empty when the game has a scene of that name; otherwise the error, naming the scenes there are.
std::string UnknownSceneError(const std::string& name);

// The first scene a player sees.
inline constexpr const char* kFirstScene = "Menu";

// Runs the game in a window; returns kNoWindowedGame when this build or machine has none.
inline constexpr int kNoWindowedGame = -1;
int RunWindowed(const CommandLine& options);
// Lets a script given without --headless run in the window; without a display it says so and stays headless.
void UseWindowForScripts(const CommandLine& options);

// The bot that plays missions through the real scenes; the observer hears the count after each one.
using MissionObserver = std::function<void(int missionsEnded)>;
int RunAutoplay(const CommandLine& options, const MissionObserver& afterMission = {});
