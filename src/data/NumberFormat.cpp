/*
 * Turns counters, clock times and floats into display text. The clock joins two padded counters,
 * so padding and sign placement are decided in FormatPadded alone.
 */
#include "data/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/Saturating.h"

namespace {

constexpr int kGeneralDigits = 7;

}  // namespace

std::string FormatPadded(const int32_t value, const int digits) {
    // Widened first: the magnitude of the lowest 32-bit value does not fit in 32 bits.
    const long long wide = value;
    std::string number = std::to_string(std::llabs(wide));
    // Only digits count towards the width: -5 at two digits pads to 05, then becomes -05.
    if (static_cast<int>(number.size()) < digits) number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
    return wide < 0 ? "-" + number : number;
}

std::string FormatClock(const float seconds) {
    const int32_t minutes = TruncateToInt32(std::floor(seconds / 60.0f));
    const int32_t rest = TruncateToInt32(std::floor(std::fmod(seconds, 60.0f)));
    return Format00(minutes) + ":" + Format00(rest);
}

std::string FormatGeneral(const float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // %G changes to an exponent once seven digits cannot hold the whole part, so 10000000 reads
    // 1E+07.
    std::snprintf(text, sizeof text, "%.*G", kGeneralDigits, static_cast<double>(value));
    return text;
}
