#include "app/DriverCommands.h"

void RegisterDriverCommands() {}
