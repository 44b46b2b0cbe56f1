/*
 * Turns the numeric words of a script line into values, throwing ScriptError with the command's
 * name on bad text; seconds go through ParseDecimal first and so inherit its checks.
 */
#include "app/ScriptNumbers.h"

#include <charconv>
#include <cmath>

#include "app/ScriptDriver.h"
#include "platform/engine/NumberText.h"

int ParseCount(const std::string_view text, const std::string& what) {
    int value = 0;
    // Success needs the whole text consumed: "12x" stops early, while "" and "99999999999" set the
    // error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw ScriptError(what + " needs a whole number, not '" + std::string(text) + "'");
    }
    return value;
}

double ParseDecimal(const std::string_view text, const std::string& what) {
    double value = 0;
    if (!engine::ParseDouble(text, value) || !std::isfinite(value)) {
        throw ScriptError(what + " needs a number, not '" + std::string(text) + "'");
    }
    return value;
}

int ParseSecondsAsFrames(const std::string_view text, const std::string& what) {
    const double seconds = ParseDecimal(text, what);
    if (seconds < 0 || seconds > kMaxScriptSeconds) {
        throw ScriptError(what + " needs seconds from 0 to " + std::to_string(static_cast<int>(kMaxScriptSeconds)) + ", not '" +
                          std::string(text) + "'");
    }
    // Rounds to the nearest frame: 0.51 s is 30.6, so 31 frames; 0.005 s is 0.3, so none.
    return static_cast<int>(std::lround(seconds * kScriptFramesPerSecond));
}
