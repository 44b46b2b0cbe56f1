// A short scripted walk through the game, shown when no window can be opened.
#pragma once

#include "app/CommandLine.h"

int RunBuiltInTour(const CommandLine& options);
