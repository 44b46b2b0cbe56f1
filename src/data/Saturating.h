// Counter, currency and stock arithmetic that stops at the 32-bit limits instead of wrapping round.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

constexpr int32_t Clamp32(const int64_t value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < lowest ? lowest : (value > highest ? highest : value));
}

constexpr int32_t SaturatingAdd(const int32_t a, const int32_t b) { return Clamp32(static_cast<int64_t>(a) + b); }
constexpr int32_t SaturatingSub(const int32_t a, const int32_t b) { return Clamp32(static_cast<int64_t>(a) - b); }
constexpr int32_t SaturatingMul(const int32_t a, const int32_t b) { return Clamp32(static_cast<int64_t>(a) * b); }

// Truncates toward zero; NaN reads as 0 and infinities as the nearest limit.
inline int32_t TruncateToInt32(const double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}
