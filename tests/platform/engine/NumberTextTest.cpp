// Float text: the C-library conversions used by toolchains without floating-point charconv must give the
// same text and the same values as the standard ones, and refuse the same inputs.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "platform/engine/NumberText.h"

namespace engine {
namespace {

// Holds the engine's number conversions to the standard library: text must equal what
// std::to_chars writes, and parsing must accept and refuse a fixed table of inputs. The portable
// versions are called by name, so they are tested even where the plain functions take another
// route. to_chars adds no terminating zero, so the reference string is cut at the end pointer it
// returns.
std::string StandardText(const float value) {
    char text[64];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, written.ptr);
}

TEST(NumberText, PortableTextMatchesTheStandardShortestForm) {
    // Includes negative zero, the smallest normal float, the largest one and both infinities,
    // where a conversion is most likely to differ.
    const float values[] = {0.0f,   -0.0f,  1.0f,    0.5f,     100.0f,  0.1f,     1.0f / 3.0f, 123456.0f,
                            1e-5f,  1e-4f,  1e7f,    1e10f,    1e30f,   -2.75f,   3.14159265f, 16777216.0f,
                            0.001f, 65535.5f, 1.17549435e-38f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        // Comparing text tells "-0" from "0", which a comparison of the values would not.
        EXPECT_EQ(portable::FloatText(value), StandardText(value)) << value;
        EXPECT_EQ(FloatText(value), StandardText(value)) << value;
    }
}

TEST(NumberText, EveryTextReadsBackAsTheSameFloat) {
    // 7.3 has no exact binary form, so the running sum yields values with long fractions.
    for (float value = -1000.0f; value < 1000.0f; value += 7.3f) {
        float back = 0;
        ASSERT_TRUE(portable::ParseFloat(portable::FloatText(value), back));
        EXPECT_EQ(back, value);
    }
}

TEST(NumberText, ParsingAcceptsAndRefusesWhatTheStandardDoes) {
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    // strtod would take the leading space, the plus sign and the hexadecimal form, so a conversion
    // built on it has to refuse them itself. 1e999 is well formed but too large for a double.
    const Case cases[] = {
        {"0.5", true, 0.5},      {"-2.25", true, -2.25}, {"1e3", true, 1000}, {"7", true, 7},
        {".5", true, 0.5},       {"", false, 0},         {" 1", false, 0},    {"+1", false, 0},
        {"1 ", false, 0},        {"0x10", false, 0},     {"abc", false, 0},   {"1.5.2", false, 0},
        {"1e999", false, 0},     {"-", false, 0},
    };
    for (const Case& c : cases) {
        // No accepted row has the value -42, so finding it afterwards proves that nothing was
        // written.
        double parsed = -42;
        EXPECT_EQ(portable::ParseDouble(c.text, parsed), c.accepted) << c.text;
        EXPECT_EQ(parsed, c.accepted ? c.value : -42) << c.text << ": a refused text leaves the value alone";
        double standard = -42;
        EXPECT_EQ(ParseDouble(c.text, standard), c.accepted) << c.text;
        float single = -42;
        EXPECT_EQ(portable::ParseFloat(c.text, single), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(single, static_cast<float>(c.value)) << c.text;
        }
    }
}

}  // namespace
}  // namespace engine
