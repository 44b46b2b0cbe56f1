/*
 * Pads the digits of the magnitude and puts the sign back afterwards, so the minus never counts as
 * one of the two digits.
 */
#include "level/NumberFormat.h"

#include <cmath>

#include "level/Saturating.h"

namespace level {

std::string Format00(int32_t value) {
    const int64_t wide = value;
    // Negating the lowest 32-bit value would overflow in 32 bits, hence the wider type.
    const int64_t magnitude = wide < 0 ? -wide : wide;
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return wide < 0 ? "-" + digits : digits;
}

std::string FormatClock(float seconds) {
    const int32_t minutes = TruncateToInt32(std::floor(seconds / 60.0f));
    const int32_t rest = TruncateToInt32(std::floor(std::fmod(seconds, 60.0f)));
    return Format00(minutes) + ":" + Format00(rest);
}

}  // namespace level
