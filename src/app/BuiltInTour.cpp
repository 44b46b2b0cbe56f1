/*
 * Hands a script kept in the program to a ScriptDriver and returns its result; the script checks
 * the scene after each click, so a wrong turn shows.
 */
#include "app/BuiltInTour.h"

#include <cstdio>
#include <sstream>

#include "app/ScriptDriver.h"

namespace {

constexpr const char* kTour = R"(# The built-in tour: the menu, a trip to the store and back.
start Menu
frames 30
dump
click STORE
expect scene Store
dump
click BACK
expect scene Menu
)";

}  // namespace

int RunBuiltInTour(const CommandLine& options) {
    std::printf("Running the headless game with a short built-in script (menu, store, back).\n");
    std::istringstream script(kTour);
    ScriptDriver driver(options);
    return driver.Run(script, "built-in tour");
}
