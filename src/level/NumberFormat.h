// The level's number texts: two-digit counters and the minutes:seconds clock.
#pragma once

#include <cstdint>
#include <string>

namespace level {

// At least two digits, zero-padded; a negative number keeps its minus sign first (-5 reads -05).
std::string Format00(int32_t value);
// floor(seconds / 60) and floor(seconds mod 60), each as Format00, joined by ':' (62:05); minutes do not wrap.
std::string FormatClock(float seconds);

}  // namespace level
