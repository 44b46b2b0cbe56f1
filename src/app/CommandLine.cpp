/*
 * Turns argv into a CommandLine in one pass from left to right, starting from the struct's
 * defaults. Options that take a number go through strict helpers that accept a text only as a
 * whole, and range checks follow at once. The first mistake ends the pass with a message and no
 * result, so a half-filled CommandLine is never handed out.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// from_chars stops at the first character it cannot use, so its end must also be the end of the
// text: "12" passes and "12x" fails. Empty text, a leading space or plus sign and a value too
// large for the type fail as well, as does a minus sign for the unsigned seed.
bool ParseNumber(std::string_view text, auto& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "1280x800" gives 1280 and 800, while "1280x800x2" leaves "800x2" for the
// height and fails. The width may already be written when the height is refused; Parse then drops
// the whole result, so this does not show.
bool ParseWindow(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 320 &&
           height >= 200 && width <= 16384 && height <= 16384;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: emberfront [options]\n"
           "  --headless             run without a window (fixed 1/60 s frames)\n"
           "  --script FILE          drive the game with a script (headless by default)\n"
           "  --autoplay N           let the bot play N missions (headless)\n"
           "  --data-dir DIR         folder of the save file (default: the user's data folder)\n"
           "  --prefs-dump           print every entry of the save and exit\n"
           "  --ads-config FILE      ad mediation configuration (default: the installed assets/ads.json)\n"
           "  --scene NAME           start in this scene (Menu, Store, helicopeter, Game)\n"
           "  --seed N               seed of the random numbers (default 1)\n"
           "  --window WxH           window size (default 1280x800)\n"
           "  --fullscreen           start in full screen\n"
           "  --no-vsync             do not wait for the display (for measuring)\n"
           "  --show-fps             show the frame-time readout\n"
           "  --frames N             quit after N frames, printing when the first was on screen\n"
           "  --help                 this text\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves i past
        // it so the loop does not read it as an option. It fails only at the end of argv.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // This does not end the pass: a wrong option after it is still an error.
            line.help = true;
        } else if (arg == "--prefs-dump") {
            line.prefsDump = true;
        } else if (arg == "--fullscreen") {
            line.fullscreen = true;
        } else if (arg == "--no-vsync") {
            line.vsync = false;
        } else if (arg == "--show-fps") {
            line.showFps = true;
        } else if (arg == "--data-dir") {
            if (!value(line.dataDir)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(line.script)) return std::nullopt;
        } else if (arg == "--ads-config") {
            if (!value(line.adsConfig)) return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(line.scene)) return std::nullopt;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, line.seed)) {
                error = "--seed needs a whole number, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--autoplay") {
            if (!value(text)) return std::nullopt;
            // Zero is refused, so the default 0 can only mean that the option was not given.
            if (!ParseNumber(text, line.autoplayMissions) || line.autoplayMissions < 1 || line.autoplayMissions > 1000) {
                error = "--autoplay needs a number of missions from 1 to 1000, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            if (!value(text)) return std::nullopt;
            if (!ParseNumber(text, line.quitAfterFrames) || line.quitAfterFrames < 1) {
                error = "--frames needs a number of frames from 1 up, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--window") {
            if (!value(text)) return std::nullopt;
            if (!ParseWindow(text, line.windowWidth, line.windowHeight)) {
                error = "--window needs WIDTHxHEIGHT such as 1280x800, not '" + text + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return line;
}
