#include "app/DriverCommands.h"

void RegisterAdDriverCommands();
void RegisterLevelDriverCommands();

void RegisterDriverCommands() {
    RegisterAdDriverCommands();
    RegisterLevelDriverCommands();
}
