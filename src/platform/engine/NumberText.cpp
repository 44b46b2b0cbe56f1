/*
 * Turns text into floats and doubles and floats into their shortest text, in two ways. The
 * portable functions use the C library and check its results by hand, while the others use
 * std::from_chars and std::to_chars. The preprocessor test decides whether the plain names run the
 * standard versions or forward to the portable ones. Parsers write to the caller's value only
 * after their checks pass.
 */
#include "platform/engine/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace engine {
namespace {

// More digits after the point than any float needs to read back; past it fixed notation is never chosen.
constexpr int kMostFixedDigits = 60;
// Nine significant digits (one before the point, eight after) tell every float apart.
constexpr int kMostSignificantDigits = 9;

// What std::from_chars refuses and the C library would take: leading space, a plus sign, hexadecimal.
bool PlainDecimal(const std::string_view text) {
    // The cast matters because std::isspace is undefined for a negative char.
    if (text.empty() || text.front() == '+' || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    return text.find_first_of("xX") == std::string_view::npos;
}

template <class T, class Convert>
bool ParseWithC(const std::string_view text, T& value, Convert convert) {
    if (!PlainDecimal(text)) return false;
    // A string_view need not end in a null character, which the C functions rely on to stop.
    const std::string copy(text);
    char* end = nullptr;
    // The C functions set errno on a range error but do not clear it on success, so an old ERANGE
    // would look like a new failure.
    errno = 0;
    const T parsed = convert(copy.c_str(), &end);
    // Stopping short means trailing characters, as in "1.5abc", where only "1.5" is consumed.
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    value = parsed;
    return true;
}

std::string Printed(const char* format, const int digits, const float value) {
    char text[128];
    const int length = std::snprintf(text, sizeof text, format, digits, static_cast<double>(value));
    // snprintf returns the length it needed, so cut-off output is detected here and becomes an
    // empty string, which ReadsBack refuses.
    return length > 0 && length < static_cast<int>(sizeof text) ? std::string(text, static_cast<size_t>(length)) : std::string();
}

bool ReadsBack(const std::string& text, const float value) {
    return !text.empty() && std::strtof(text.c_str(), nullptr) == value;
}

}  // namespace

namespace portable {

bool ParseFloat(const std::string_view text, float& value) { return ParseWithC(text, value, std::strtof); }

bool ParseDouble(const std::string_view text, double& value) { return ParseWithC(text, value, std::strtod); }

std::string FloatText(const float value) {
    // NaN is handled first because it equals nothing, itself included, so ReadsBack could not
    // accept it.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    std::string scientific;
    // Tries the fewest digits first, so the first text that reads back is the shortest scientific
    // one.
    for (int digits = 0; digits < kMostSignificantDigits; ++digits) {
        scientific = Printed("%.*e", digits, value);
        if (ReadsBack(scientific, value)) break;
    }
    for (int digits = 0; digits <= kMostFixedDigits; ++digits) {
        const std::string fixed = Printed("%.*f", digits, value);
        // More digits only lengthen the fixed text, so the search can stop here. On equal length
        // fixed wins. For 0.1f the limit is "1e-01": "0" does not read back, "0.1" does and is
        // returned. For 1e10f, "10000000000" is already longer than "1e+10", so the scientific
        // text is returned.
        if (fixed.size() > scientific.size()) break;
        if (ReadsBack(fixed, value)) return fixed;
    }
    return scientific;
}

}  // namespace portable

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

namespace {

template <class T>
bool ParseWithStandard(const std::string_view text, T& value) {
    const char* const end = text.data() + text.size();
    T parsed{};
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // Both checks are needed: from_chars reports success for "1.5abc" and merely stops at the "a".
    if (error != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}

}  // namespace

bool ParseFloat(const std::string_view text, float& value) { return ParseWithStandard(text, value); }

bool ParseDouble(const std::string_view text, double& value) { return ParseWithStandard(text, value); }

std::string FloatText(const float value) {
    char text[64];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    // to_chars writes no terminator, so the end pointer gives the length.
    return std::string(text, written.ptr);
}

#else

bool ParseFloat(const std::string_view text, float& value) { return portable::ParseFloat(text, value); }

bool ParseDouble(const std::string_view text, double& value) { return portable::ParseDouble(text, value); }

std::string FloatText(const float value) { return portable::FloatText(value); }

#endif

}  // namespace engine
