// Counter and currency arithmetic that stops at the 32-bit limits instead of wrapping round.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace level {

inline int32_t Clamp32(int64_t value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lowest ? lowest : (value > highest ? highest : value));
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) { return Clamp32(static_cast<int64_t>(a) + b); }
inline int32_t SaturatingSub(int32_t a, int32_t b) { return Clamp32(static_cast<int64_t>(a) - b); }
inline int32_t SaturatingMul(int32_t a, int32_t b) { return Clamp32(static_cast<int64_t>(a) * b); }

// Truncates toward zero; NaN reads as 0 and infinities as the nearest limit.
inline int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

}  // namespace level
