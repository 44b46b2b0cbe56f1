// Driver commands about the menus and the store: "expect url ADDRESS", "expect played CLIP COUNT" and
// "expect heard CLIP" / "expect unheard CLIP".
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
    const int found = driver.backend().silentAudio().TimesPlayed(clip);
    if (found != wanted) {
        throw ExpectFailure("expected '" + clip + "' played " + count + " times, found " + std::to_string(found));
    }
}

// Whether the clip's latest start is heard at the listener volume now (the sound switch silences
// effects, never music or clicks).
void ExpectHeard(ScriptDriver& driver, const std::string& clip, bool wanted) {
    if (clip.empty() || clip.find(' ') != std::string::npos) throw ScriptError(std::string("expected: expect ") + (wanted ? "heard" : "unheard") + " CLIP");
    driver.RequireStarted("expect heard");
    const engine::SilentAudio& audio = driver.backend().silentAudio();
    const engine::PlayRequest* latest = audio.LatestPlayed(clip);
    if (!latest) throw ExpectFailure("expected '" + clip + "' to have played, found it never started");
    const float loudness = engine::Loudness(*latest, audio.masterVolume);
    if ((loudness > 0) != wanted) {
        throw ExpectFailure("expected '" + clip + "' " + (wanted ? "heard" : "silent") + ", found it at volume " + std::to_string(loudness));
    }
}

}  // namespace

void RegisterMenuDriverCommands() {
    ScriptDriver::AddCommand("expect heard", [](ScriptDriver& driver, const std::string& clip) { ExpectHeard(driver, clip, true); });
    ScriptDriver::AddCommand("expect unheard", [](ScriptDriver& driver, const std::string& clip) { ExpectHeard(driver, clip, false); });
    ScriptDriver::AddCommand("expect url", ExpectUrl);
    ScriptDriver::AddCommand("expect played", ExpectPlayed);
}
