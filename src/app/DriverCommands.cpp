/*
 * Registers the ad, level, menu and screen commands through one function per group, each declared
 * just below.
 */
#include "app/DriverCommands.h"

void RegisterAdDriverCommands();
void RegisterLevelDriverCommands();
void RegisterMenuDriverCommands();
void RegisterScreenDriverCommands();

void RegisterDriverCommands() {
    RegisterAdDriverCommands();
    RegisterLevelDriverCommands();
    RegisterMenuDriverCommands();
    RegisterScreenDriverCommands();
}
