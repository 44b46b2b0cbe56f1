// The level's number texts and its saturating arithmetic.
#include <gtest/gtest.h>

#include <limits>

#include "level/NumberFormat.h"
#include "level/Saturating.h"

namespace {

// The ends of the int32_t range, where plain arithmetic would overflow and the helpers have to
// stop instead.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(LevelNumberFormatTest, TwoDigitsPadOnlyShortNumbersAndKeepTheSignFirst) {
    const struct {
        int32_t value;
        // Padding counts digits and not the sign, so -5 gives "-05". The smallest value is listed
        // because its negation does not fit in an int32_t.
        const char* text;
    } cases[] = {{0, "00"}, {5, "05"}, {13, "13"}, {120, "120"}, {-5, "-05"}, {-123, "-123"}, {kMin, "-2147483648"}};
    for (const auto& c : cases) EXPECT_EQ(level::Format00(c.value), c.text) << c.value;
}

TEST(LevelNumberFormatTest, ClockShowsWholeMinutesAndSecondsWithoutWrappingTheMinutes) {
    EXPECT_EQ(level::FormatClock(0), "00:00");
    // Seconds are cut, not rounded: 59.99 stays at 59.
    EXPECT_EQ(level::FormatClock(59.99f), "00:59");
    EXPECT_EQ(level::FormatClock(120), "02:00");
    EXPECT_EQ(level::FormatClock(62 * 60 + 5.4f), "62:05");
}

TEST(LevelSaturatingTest, SumsStopAtTheLimitsInsteadOfWrapping) {
    EXPECT_EQ(level::SaturatingAdd(kMax, 50), kMax);
    EXPECT_EQ(level::SaturatingSub(kMin, 1), kMin);
    // About 1.07 billion times 300 is far beyond the limit of 2147483647.
    EXPECT_EQ(level::SaturatingMul(kMax / 2, 300), kMax);
    EXPECT_EQ(level::SaturatingAdd(-130, 150), 20);
    EXPECT_EQ(level::TruncateToInt32(1e20), kMax);
    EXPECT_EQ(level::TruncateToInt32(-7.9), -7);
    // Converting NaN to an integer is undefined in C++, so it needs a result of its own.
    EXPECT_EQ(level::TruncateToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
