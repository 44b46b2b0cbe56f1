// How the store writes numbers: zero-padded counters ("000000", "00") and floats in general format.
#pragma once

#include <cstdint>
#include <string>

// At least `digits` digits, zero-padded; a negative number keeps its minus sign in front (-000130).
std::string FormatPadded(int32_t value, int digits);
// At most seven significant digits, no trailing zeros (0.097, 1.65, 250).
std::string FormatGeneral(float value);
