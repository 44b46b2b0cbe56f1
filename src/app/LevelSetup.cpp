// Applies the command line's level switches.
#include "app/CommandLine.h"

void ConfigureLevel(const CommandLine& /*options*/) {}
