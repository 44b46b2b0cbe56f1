// The game's number texts and the saturating sums behind its counters and balances.
#include <gtest/gtest.h>

#include <limits>

#include "data/NumberFormat.h"
#include "data/Saturating.h"

namespace {

// Checks number texts and saturating sums at the edges where simple code goes wrong: numbers wider
// than their padding, negative values, the 32-bit limits and NaN. Both groups of tests share the
// two limits.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(NumberFormatTest, PaddedCountersPadOnlyShortNumbersAndKeepTheSignFirst) {
    const struct {
        int32_t value;
        int digits;
        const char* text;
    } cases[] = {{0, 6, "000000"}, {1500, 6, "001500"}, {1234567, 6, "1234567"}, {-130, 6, "-000130"}, {kMin, 6, "-2147483648"},
                 {kMax, 6, "2147483647"}, {0, 2, "00"}, {5, 2, "05"}, {13, 2, "13"}, {150, 2, "150"}, {-5, 2, "-05"},
                 {-123, 2, "-123"}};
    // The digit count is a minimum width that leaves out the sign, so -130 with 6 digits gives
    // "-000130". The lowest value is included because its negation does not fit in 32 bits.
    for (const auto& entry : cases) EXPECT_EQ(FormatPadded(entry.value, entry.digits), entry.text) << entry.value;
    EXPECT_EQ(Format00(7), "07");
}

TEST(NumberFormatTest, ClockShowsWholeMinutesAndSecondsWithoutWrappingTheMinutes) {
    EXPECT_EQ(FormatClock(0), "00:00");
    EXPECT_EQ(FormatClock(59.99f), "00:59");
    EXPECT_EQ(FormatClock(120), "02:00");
    // 3725.4 seconds is 62 minutes and 5.4 seconds; the fraction is dropped and no hours are split
    // off.
    EXPECT_EQ(FormatClock(62 * 60 + 5.4f), "62:05");
}

TEST(NumberFormatTest, GeneralFloats) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.65f, "1.65"}, {250, "250"},  {0.097f, "0.097"}, {100, "100"},      {0.55f, "0.55"},
                 {0, "0"},        {1, "1"},      {0.101f, "0.101"}, {1234567, "1234567"}, {12345678, "1.234568E+07"},
                 {0.0001f, "0.0001"}, {-2.5f, "-2.5"}};
    // Seven significant digits are kept: 1234567 stays plain, while 12345678 is rounded to
    // 1.234568E+07.
    for (const auto& entry : cases) EXPECT_EQ(FormatGeneral(entry.value), entry.text) << entry.text;
}

TEST(SaturatingTest, SumsStopAtTheLimitsInsteadOfWrapping) {
    EXPECT_EQ(SaturatingAdd(kMax - 100, 500), kMax);
    EXPECT_EQ(SaturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(SaturatingAdd(-130, 500), 370);
    EXPECT_EQ(SaturatingSub(kMin, 1), kMin);
    EXPECT_EQ(SaturatingMul(kMax / 2, 300), kMax);
    EXPECT_EQ(TruncateToInt32(1e20), kMax);
    EXPECT_EQ(TruncateToInt32(-7.9), -7);
    // Converting NaN or an out-of-range double straight to an integer is undefined in C++, so
    // these results have to come from explicit checks.
    EXPECT_EQ(TruncateToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
