// Runs the game from the command line: picks the back end, opens the save, starts the scenes.
#pragma once

int RunEmberFront(int argc, char** argv);
