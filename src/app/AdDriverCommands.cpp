// Driver commands about advertisements: "expect ad KIND STATE" and "ad finish watched|skipped".
#include <optional>
#include <sstream>
#include <string>

#include "app/ScriptDriver.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"

namespace {

// Long enough for any configured countdown to run out; a card still up after it is a stuck ad.
constexpr int kMaxFramesPerAd = 60 * 120;

// Reads up to three whitespace-separated words and returns the third. A non-empty result therefore
// means too many words, while a missing word leaves its output empty, which both callers reject by
// comparing against their accepted words.
std::string Words(const std::string& arguments, std::string& first, std::string& second) {
    std::istringstream in(arguments);
    std::string rest;
    in >> first >> second >> rest;
    return rest;
}

// Any kind other than "banner" or "interstitial" is looked up as a rewarded video, so callers must
// check the word first, as ExpectAd does.
bool Shown(const std::string& kind) {
    const ads::AdScreenView view = ads::AdService::Instance().OnScreen();
    if (kind == "banner") return view.banner.has_value();
    const ads::AdKind wanted = kind == "interstitial" ? ads::AdKind::Interstitial : ads::AdKind::RewardedVideo;
    return view.card && view.card->kind == wanted;
}

void ExpectAd(ScriptDriver& driver, const std::string& arguments) {
    std::string kind, state;
    if (!Words(arguments, kind, state).empty() || (kind != "banner" && kind != "interstitial" && kind != "rewarded") ||
        (state != "shown" && state != "hidden")) {
        throw ScriptError("expected: expect ad banner|interstitial|rewarded shown|hidden");
    }
    driver.RequireStarted("expect ad");
    const bool shown = Shown(kind);
    // With state "hidden" and no such ad on screen, both sides are false and the check passes.
    if (shown != (state == "shown")) {
        throw ExpectFailure("expected the " + kind + " ad " + state + ", found it " + (shown ? "shown" : "hidden"));
    }
}

std::optional<ads::CardView> Card() { return ads::AdService::Instance().OnScreen().card; }

// Presses and releases the pointer at a point of the reference screen, through the normal input path.
void PressAt(ScriptDriver& driver, const engine::Rect& referenceRect) {
    auto& input = driver.engine().CurrentInput();
    input.pointerPosition = referenceRect.Center() * engine::Canvas::ScaleFactor();
    input.pointerDown[0] = true;
    input.pointerHeld[0] = true;
    // The press needs a frame of its own before the release is set, so that the game sees them one
    // after the other.
    driver.RunFrames(1);
    input.pointerHeld[0] = false;
    input.pointerUp[0] = true;
    driver.RunFrames(1);
}

void FinishAd(ScriptDriver& driver, const std::string& arguments) {
    std::string verb, how;
    // The command is registered as plain "ad", so "finish" arrives here as the first argument.
    if (!Words(arguments, verb, how).empty() || verb != "finish" || (how != "watched" && how != "skipped")) {
        throw ScriptError("expected: ad finish watched|skipped");
    }
    driver.RequireStarted("ad finish");
    const auto card = Card();
    if (!card) throw ExpectFailure("ad finish: no interstitial or rewarded video is on screen");
    // An ad without a countdown would never end by itself, so "watched" takes the other branch for
    // it and presses a control.
    if (how == "watched" && card->countsDown) {
        if (!driver.RunUntil([] { return !Card(); }, kMaxFramesPerAd)) throw ExpectFailure("ad finish: the ad never ran out");
    } else {
        const bool offered = driver.RunUntil([] {
            const auto now = Card();
            // A card that vanishes during the wait also ends it, and then nothing is pressed.
            return !now || now->skipOffered || now->closeOffered;
        }, kMaxFramesPerAd);
        if (!offered) throw ExpectFailure("ad finish: the ad never offered a close or skip control");
        // The card is read again because the offered controls may have changed since the first
        // look; skip wins when both are offered.
        if (const auto now = Card()) PressAt(driver, now->skipOffered ? now->skipRect : now->closeRect);
        if (Card()) throw ExpectFailure("ad finish: the ad is still on screen after the press");
    }
    // Callbacks come on the frame after the ad closed.
    driver.RunFrames(1);
}

}  // namespace

void RegisterAdDriverCommands() {
    ScriptDriver::AddCommand("expect ad", ExpectAd);
    ScriptDriver::AddCommand("ad", FinishAd);
}
