// Driver commands about the menus and the store: "expect url ADDRESS" and "expect played CLIP COUNT".
#include <string>

#include "app/ScriptDriver.h"
#include "app/ScriptNumbers.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace {

void ExpectUrl(ScriptDriver& driver, const std::string& address) {
    if (address.empty()) throw ScriptError("expected: expect url ADDRESS");
    driver.RequireStarted("expect url");
    const auto& opened = driver.backend().openedUrls;
    for (const auto& url : opened) {
        if (url == address) return;
    }
    throw ExpectFailure("expected the address '" + address + "' to be opened, found " +
                        (opened.empty() ? std::string("none") : "'" + opened.back() + "' last"));
}

// How many times a clip has been started since the game started.
void ExpectPlayed(ScriptDriver& driver, const std::string& arguments) {
    const auto space = arguments.find(' ');
    const std::string clip = arguments.substr(0, space);
    const std::string count = space == std::string::npos ? std::string() : arguments.substr(space + 1);
    if (clip.empty() || count.empty()) throw ScriptError("expected: expect played CLIP COUNT");
    const int wanted = ParseCount(count, "expect played");
    driver.RequireStarted("expect played");
    int found = 0;
    for (const auto& request : driver.backend().silentAudio().played) found += request.clip == clip ? 1 : 0;
    if (found != wanted) {
        throw ExpectFailure("expected '" + clip + "' played " + count + " times, found " + std::to_string(found));
    }
}

}  // namespace

void RegisterMenuDriverCommands() {
    ScriptDriver::AddCommand("expect url", ExpectUrl);
    ScriptDriver::AddCommand("expect played", ExpectPlayed);
}
