// Currency and stock sums that stop at the limits of a 32-bit balance instead of wrapping around.
#pragma once

#include <cstdint>
#include <limits>

constexpr int32_t SaturatingAdd(const int32_t balance, const int32_t amount) {
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
