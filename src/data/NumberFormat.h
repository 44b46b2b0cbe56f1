// How the game writes numbers: zero-padded counters ("00", "000000"), the minutes:seconds clock, and
// floats in general format.
#pragma once

#include <cstdint>
#include <string>

// At least `digits` digits, zero-padded; a negative number keeps its minus sign in front (-000130).
std::string FormatPadded(int32_t value, int digits);
// Two digits at least (5 reads 05, -5 reads -05).
inline std::string Format00(int32_t value) { return FormatPadded(value, 2); }
// floor(seconds / 60) and floor(seconds mod 60), each as Format00, joined by ':' (62:05); minutes do not wrap.
std::string FormatClock(float seconds);
// At most seven significant digits, no trailing zeros (0.097, 1.65, 250).
std::string FormatGeneral(float value);
