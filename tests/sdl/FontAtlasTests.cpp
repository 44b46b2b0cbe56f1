// Text measuring and layout on the CPU: sizes, line breaks, word wrap and the nine alignments.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>

#include "platform/backend/sdl/ui/FontAtlas.h"

namespace engine::sdl {
namespace {

// Letters carry a little blank space at their sides, so the ink starts slightly off the edge the
// line is aligned to.
constexpr float kTolerance = 3.0f;

// The font is loaded once for the whole suite and shared, so a test must leave it unchanged for
// those that follow.
class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font = FontAtlas::Load(FontAtlas::kDefaultFontPath, error);
        ASSERT_TRUE(font) << error;
    }
    // Frees the atlas when the suite ends instead of leaving it to the destruction of statics at
    // program exit.
    static void TearDownTestSuite() { font.reset(); }

    static std::unique_ptr<FontAtlas> font;
};

std::unique_ptr<FontAtlas> FontAtlasTest::font;

// The bounds start inside out, so the first glyph sets both corners. A layout without glyphs keeps
// min above max, and its numbers mean nothing.
struct Ink {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

Ink InkOf(const TextLayout& layout) {
    Ink ink;
    for (const GlyphQuad& glyph : layout.glyphs) {
        ink.min = glm::min(ink.min, glyph.min);
        ink.max = glm::max(ink.max, glyph.max);
    }
    return ink;
}

TEST_F(FontAtlasTest, MeasureScalesWithSizeAndCountsLines) {
    const glm::vec2 small = font->Measure("Mission complete", 20.0f);
    const glm::vec2 large = font->Measure("Mission complete", 60.0f);
    EXPECT_GT(small.x, 100.0f);
    // 60 / 20 = 3. The margin leaves room for small differences between the two sizes.
    EXPECT_NEAR(large.x / small.x, 3.0f, 0.1f);
    EXPECT_NEAR(large.y / small.y, 3.0f, 0.1f);

    const glm::vec2 two = font->Measure("Mission\ncomplete", 20.0f);
    // A second line adds exactly one line height, whatever its letters. The width is that of the
    // widest line, so splitting the text makes it narrower.
    EXPECT_NEAR(two.y, small.y + font->LineHeight(20.0f), 0.5f);
    EXPECT_LT(two.x, small.x);
    EXPECT_EQ(font->Measure("", 20.0f).x, 0.0f);
}

TEST_F(FontAtlasTest, WrapKeepsEveryWordAndStaysInsideTheWidth) {
    const std::string text = "Clear the depot, reach the helicopter and hold the landing zone until extraction";
    const UiRect rect{10.0f, 10.0f, 200.0f, 400.0f};
    const TextLayout layout = font->Layout(text, rect, {20.0f, HorizontalAlign::Left, VerticalAlign::Top, true, 1.0f});
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const std::string& line : layout.lines) {
        EXPECT_LE(font->Measure(line, 20.0f).x, rect.width) << line;
        // A wrap swallows the one space it breaks at. Putting a single space back between lines
        // gives the original text only if no word was lost, doubled or split.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    // Here the drawn quads are checked and not the measured advance; a glyph may lean slightly
    // past its advance, hence the extra 1.
    EXPECT_LE(InkOf(layout).max.x, rect.x + rect.width + 1.0f);

    const TextLayout unwrapped =
        font->Layout(text, rect, {20.0f, HorizontalAlign::Left, VerticalAlign::Top, false, 1.0f});
    // With wrapping off the rect's width is ignored, and only a line break in the text could start
    // a new line.
    EXPECT_EQ(unwrapped.lines.size(), 1u);
}

TEST_F(FontAtlasTest, WordWiderThanTheRectIsBrokenBetweenLetters) {
    const std::string word = "SUPERCALIFRAGILISTIC";
    const TextLayout layout =
        font->Layout(word, {0.0f, 0.0f, 60.0f, 400.0f}, {20.0f, HorizontalAlign::Left, VerticalAlign::Top, true, 1.0f});
    ASSERT_GT(layout.lines.size(), 2u);
    // Joined with nothing in between, the pieces must spell the word again: no letter dropped and
    // no hyphen added.
    EXPECT_EQ(std::accumulate(layout.lines.begin(), layout.lines.end(), std::string()), word);
    for (const std::string& line : layout.lines) {
        // An empty line would mean a break was made before any letter was placed, which gets no
        // further through the word.
        EXPECT_FALSE(line.empty());
        EXPECT_LE(font->Measure(line, 20.0f).x, 60.0f);
    }
}

struct AlignCase {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
};

TEST_F(FontAtlasTest, AlignmentPlacesTheInkAgainstTheChosenEdges) {
    const UiRect rect{100.0f, 50.0f, 500.0f, 300.0f};
    // Every horizontal and every vertical choice appears at least once. The rect's right edge is
    // at 600, its bottom at 350 and its centre at (350, 200).
    const AlignCase cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top},      {HorizontalAlign::Center, VerticalAlign::Middle},
        {HorizontalAlign::Right, VerticalAlign::Bottom},  {HorizontalAlign::Left, VerticalAlign::Bottom},
        {HorizontalAlign::Right, VerticalAlign::Top},     {HorizontalAlign::Center, VerticalAlign::Top},
    };
    for (const AlignCase& align : cases) {
        SCOPED_TRACE(::testing::Message() << "h=" << static_cast<int>(align.horizontal)
                                        << " v=" << static_cast<int>(align.vertical));
        // The two lines differ in width, so the outer ink edges come from the wider one.
        const TextLayout layout = font->Layout("Ammo\nHEALTH", rect, {30.0f, align.horizontal, align.vertical, true, 1.0f});
        const Ink ink = InkOf(layout);
        switch (align.horizontal) {
            case HorizontalAlign::Left: EXPECT_NEAR(ink.min.x, rect.x, kTolerance); break;
            case HorizontalAlign::Right: EXPECT_NEAR(ink.max.x, rect.x + rect.width, kTolerance); break;
            case HorizontalAlign::Center:
                EXPECT_NEAR((ink.min.x + ink.max.x) * 0.5f, rect.Centre().x, kTolerance);
                break;
        }
        switch (align.vertical) {
            case VerticalAlign::Top:
                // The ink may start below the top edge but not above it: between 50 and 60 here,
                // as the line keeps some room above its capitals.
                EXPECT_GE(ink.min.y, rect.y);
                EXPECT_LT(ink.min.y, rect.y + 10.0f);
                break;
            case VerticalAlign::Bottom:
                EXPECT_LE(ink.max.y, rect.y + rect.height);
                // "HEALTH" has no descenders, so the room kept for them stays blank and the ink
                // ends a little short of 350, but beyond 338.
                EXPECT_GT(ink.max.y, rect.y + rect.height - 12.0f);
                break;
            case VerticalAlign::Middle:
                // The block of lines is centred, not the ink. The unequal blank space above and
                // below the letters shifts the ink, hence the wider margin of 6.
                EXPECT_NEAR((ink.min.y + ink.max.y) * 0.5f, rect.Centre().y, 6.0f);
                break;
        }
    }
}

TEST_F(FontAtlasTest, UnknownCharactersAndBrokenBytesBecomeAQuestionMark) {
    const TextStyle style{20.0f, HorizontalAlign::Left, VerticalAlign::Top, false, 1.0f};
    const UiRect rect{0.0f, 0.0f, 500.0f, 100.0f};
    const TextLayout question = font->Layout("?", rect, style);
    // Three bytes form one character here, so one question mark is expected and not three. The
    // next string is a lead byte with nothing after it.
    const TextLayout euro = font->Layout("\xE2\x82\xAC", rect, style);
    const TextLayout broken = font->Layout("\xC3", rect, style);
    ASSERT_EQ(question.glyphs.size(), 1u);
    for (const TextLayout* layout : {&euro, &broken}) {
        ASSERT_EQ(layout->glyphs.size(), 1u);
        // The same place in the atlas means the same picture, which shows that the glyph really is
        // the question mark.
        EXPECT_EQ(layout->glyphs[0].uvMin, question.glyphs[0].uvMin);
    }
    // Five bytes, three letters: the accented ones take two bytes each.
    EXPECT_EQ(font->Layout("\xC3\xA9t\xC3\xA9", rect, style).glyphs.size(), 3u) << "Latin-1 letters are baked";
}

TEST_F(FontAtlasTest, KernedPairsStandCloserThanTheirLettersMeasuredApart) {
    // Kerning grows with the size, so a large one lifts it well clear of rounding.
    constexpr float kSize = 64.0f;
    struct Case {
        const char* first;
        const char* second;
        bool kerned;
    };
    // A Latin-1 letter keeps its pair too; an unbaked character kerns as the question mark it is drawn as.
    const Case cases[] = {{"A", "V", true}, {"T", "o", true}, {"\xC3\x80", "V", true}, {"H", "H", false}, {"\xE2\x82\xAC", "V", false}};
    for (const Case& pair : cases) {
        // Letters measured alone have no neighbour, so this sum is free of kerning. Any shortfall
        // in the joined width comes from the pair.
        const float apart = font->Measure(pair.first, kSize).x + font->Measure(pair.second, kSize).x;
        const float together = font->Measure(std::string(pair.first) + pair.second, kSize).x;
        if (pair.kerned) {
            EXPECT_LT(together, apart - 2.0f) << pair.first << pair.second;
        } else {
            // Without a kerning pair the widths simply add up; the margin only covers float
            // rounding.
            EXPECT_NEAR(together, apart, 0.01f) << pair.first << pair.second;
        }
    }
}

TEST(FontAtlasLoad, MissingOrBrokenFileIsReported) {
    std::string error;
    EXPECT_FALSE(FontAtlas::Load("no-such-font.ttf", error));
    EXPECT_NE(error.find("no-such-font.ttf"), std::string::npos);
    // Cleared so that the message of the first failure can't satisfy the last check.
    error.clear();
    EXPECT_FALSE(FontAtlas::FromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine::sdl
