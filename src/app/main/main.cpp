// The game's entry point.
#include "app/App.h"

int main(int argc, char** argv) { return RunEmberFront(argc, argv); }
