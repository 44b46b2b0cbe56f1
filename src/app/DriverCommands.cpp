#include "app/DriverCommands.h"

void RegisterAdDriverCommands();
void RegisterLevelDriverCommands();
void RegisterMenuDriverCommands();

void RegisterDriverCommands() {
    RegisterAdDriverCommands();
    RegisterLevelDriverCommands();
    RegisterMenuDriverCommands();
}
