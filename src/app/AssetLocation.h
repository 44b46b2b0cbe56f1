// Where the game's installed files are found. Never in the folder the game happens to be started from:
// a file there could send the game's links and taps anywhere.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"

// The folders searched for an installed file, in order: "assets" beside the executable, then the
// folder the build installed its assets to.
std::vector<std::filesystem::path> AssetFolders();

// The ad configuration: the file --ads-config names, else the first ads.json of the asset folders
// (the last candidate when none has one, so the log names where it was expected).
std::string FindAdsConfig(const CommandLine& options);
