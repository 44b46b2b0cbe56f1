// The driver commands that parts of the game add to the core set.
#pragma once

// Adds every part's commands to the driver; safe to call more than once.
void RegisterDriverCommands();
