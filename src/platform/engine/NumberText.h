// Decimal text for floating-point numbers, the same on every device: no locale, only '-' as a sign, and
// the shortest text that reads back as the same value.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The whole text must be the number; on failure (not a number, out of range) the value is left alone.
bool ParseFloat(std::string_view text, float& value);
bool ParseDouble(std::string_view text, double& value);
// The shortest text that reads back as the same float, fixed notation when it is no longer.
std::string FloatText(float value);

// The same conversions built on the C library, for standard libraries without floating-point
// std::from_chars and std::to_chars; the functions above use them there. Built everywhere, so the tests
// hold them to the standard ones.
namespace portable {
bool ParseFloat(std::string_view text, float& value);
bool ParseDouble(std::string_view text, double& value);
std::string FloatText(float value);
}  // namespace portable

}  // namespace engine
