// Bakes the font with stb_truetype and turns strings into glyph quads: alignment, line breaks, word wrap.
#include "platform/backend/sdl/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine::sdl {

namespace {

// A small size for HUD labels (oversampled for smooth edges when drawn small) and a large one for titles.
constexpr float kSmallBakeSize = 24.0f;
constexpr float kLargeBakeSize = 64.0f;
// The empty texel between packed glyphs keeps a glyph's edge from picking up its neighbour when
// the atlas is sampled.
constexpr int kAtlasPadding = 1;

// Printable ASCII and Latin-1, which cover the game's texts.
constexpr uint32_t kAsciiFirst = 32;
// Codepoints 32 to 126.
constexpr int kAsciiCount = 95;
constexpr uint32_t kLatinFirst = 160;
// Codepoints 160 to 255.
constexpr int kLatinCount = 96;
// This must be a baked character itself, because Baked::Glyph indexes its tables with it
// unchecked.
constexpr uint32_t kFallback = '?';

bool IsBaked(uint32_t codepoint) {
    return (codepoint >= kAsciiFirst && codepoint < kAsciiFirst + kAsciiCount) ||
           (codepoint >= kLatinFirst && codepoint < kLatinFirst + kLatinCount);
}

// The character whose glyph stands for this one: itself when it is baked, the fallback otherwise.
uint32_t BakedCodepoint(uint32_t codepoint) { return IsBaked(codepoint) ? codepoint : kFallback; }

// The first character takes the high 16 bits, so keys sort by first character and then by the
// next. 'A' (65) before 'V' (86) gives 65 * 65536 + 86 = 4259926. Both must fit in 16 bits, which
// holds because callers pass only baked codepoints, all below 256.
uint32_t KernKey(uint32_t codepoint, uint32_t next) { return codepoint << 16 | next; }

// Decodes one UTF-8 character and moves i past it; i must be below text.size(). The bytes C3 A9
// give 0x03 from the lead byte, then 3 * 64 + 0x29 = 233, the letter é.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    uint32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        // A stray continuation byte or an impossible lead has been consumed already, so the caller
        // still moves on by one byte.
        return kFallback;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed: a sequence cut short shows as one fallback and the
        // next call starts at that byte, so a valid character after it is kept.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return kFallback;
        }
        value = (value << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return value;
}

// The views point into text, which must outlive them. There is at least one line, even for empty
// text, and a trailing '\n' adds an empty one; Measure relies on this when it subtracts one from
// the count.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// stb_truetype trusts its input, so anything that does not start like a font file is turned away first.
bool LooksLikeFont(const std::vector<unsigned char>& bytes) {
    constexpr size_t kSmallestFont = 64;
    // This also guarantees the four bytes the tag below is read from.
    if (bytes.size() < kSmallestFont) {
        return false;
    }
    const std::string_view tag(reinterpret_cast<const char*>(bytes.data()), 4);
    // The length is passed explicitly because this tag contains zero bytes, at which a plain
    // string literal would end.
    return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO" || tag == "typ1" ||
           tag == "ttcf";
}

}  // namespace

// The glyph tables of one bake. Both are indexed by the distance from the first codepoint of their
// range, and offsets and advances in them are in pixels at this size.
struct FontAtlas::Baked {
    float size;
    std::vector<stbtt_packedchar> ascii;
    std::vector<stbtt_packedchar> latin;

    const stbtt_packedchar& Glyph(uint32_t codepoint) const {
        // After this the codepoint is in one of the two ranges, so one comparison picks the table:
        // 233 reads latin[73], while an unbaked character becomes '?' (63) and reads ascii[31].
        const uint32_t shown = BakedCodepoint(codepoint);
        return shown >= kLatinFirst ? latin[shown - kLatinFirst] : ascii[shown - kAsciiFirst];
    }
};

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "font file not found: " + path;
        return nullptr;
    }
    // Read at its own size, with no spare capacity: it is held until its glyphs are baked.
    const std::streamoff size = file.tellg();
    // The file was opened at its end, so tellg gave its length; a failed tellg gives -1, which
    // becomes an empty buffer. An empty file gets through the read and is turned away by
    // LooksLikeFont.
    std::vector<unsigned char> bytes(static_cast<size_t>(std::max<std::streamoff>(size, 0)));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "font file could not be read: " + path;
        return nullptr;
    }
    return FromMemory(std::move(bytes), error);
}

// The constructor cannot return an error, so it leaves its outcome in overflowed and baked, which
// are read here.
std::unique_ptr<FontAtlas> FontAtlas::FromMemory(std::vector<unsigned char> fontFile, std::string& error) {
    // make_unique needs a public constructor; the private Token keeps code outside the class from
    // calling it by name.
    auto atlas = std::make_unique<FontAtlas>(Token{}, std::move(fontFile));
    // This is tested before the empty check because an overflow empties baked too, and would
    // otherwise be reported as an unreadable font.
    if (atlas->overflowed) {
        error = "the font's glyphs do not fit its " + std::to_string(kAtlasWidth) + "x" + std::to_string(kAtlasHeight) + " atlas";
        return nullptr;
    }
    if (atlas->baked.empty()) {
        error = "not a font stb_truetype can read";
        return nullptr;
    }
    return atlas;
}

// The font's bytes live only as long as this constructor, and stbtt_fontinfo points into them, so
// metrics, kerning and glyphs are all taken here. An early return leaves baked empty, which
// FromMemory turns into an error.
FontAtlas::FontAtlas(Token, std::vector<unsigned char> fontFile) {
    if (!LooksLikeFont(fontFile)) {
        return;
    }
    stbtt_fontinfo font;
    // Index 0 is the first font of a collection, or the only one in a plain font file.
    const int offset = stbtt_GetFontOffsetForIndex(fontFile.data(), 0);
    if (offset < 0 || stbtt_InitFont(&font, fontFile.data(), offset) == 0) {
        return;
    }
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    // stb_truetype scales so that ascent minus descent equals the height asked for. The factor for
    // one pixel therefore serves every size: the metrics below are simply multiplied by the text
    // size.
    unitsToPixels = stbtt_ScaleForPixelHeight(&font, 1.0f);
    ascentPerPixel = static_cast<float>(ascent) * unitsToPixels;
    descentPerPixel = static_cast<float>(descent) * unitsToPixels;
    lineGapPerPixel = static_cast<float>(lineGap) * unitsToPixels;
    ReadKerning(font);

    pixels.assign(static_cast<size_t>(kAtlasWidth) * kAtlasHeight, 0);
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, kAtlasHeight, 0, kAtlasPadding, nullptr) == 0) {
        return;
    }
    bool packed = true;
    // Smallest first: BakedFor takes the first bake that is large enough.
    for (const float size : {kSmallBakeSize, kLargeBakeSize}) {
        Baked bake{size, std::vector<stbtt_packedchar>(kAsciiCount), std::vector<stbtt_packedchar>(kLatinCount)};
        // Oversampling by 2 both ways costs about four times the texels, so only the small bake
        // gets it.
        const unsigned int oversample = size < kLargeBakeSize ? 2 : 1;
        stbtt_PackSetOversampling(&pack, oversample, oversample);
        stbtt_pack_range ranges[2] = {};
        // With no codepoint array, the null, stb_truetype takes consecutive characters from the
        // first one. It writes their placement straight into the bake's vectors, which must
        // already have their full length.
        ranges[0] = {size, static_cast<int>(kAsciiFirst), nullptr, kAsciiCount, bake.ascii.data(), 0, 0};
        ranges[1] = {size, static_cast<int>(kLatinFirst), nullptr, kLatinCount, bake.latin.data(), 0, 0};
        // Once a bake has failed, the next is not tried.
        packed = packed && stbtt_PackFontRanges(&pack, fontFile.data(), 0, ranges, 2) != 0;
        baked.push_back(std::move(bake));
    }
    stbtt_PackEnd(&pack);
    if (!packed) {
        // A bake with glyphs missing from the atlas is not kept even in part.
        overflowed = true;
        baked.clear();
    }
}

// Defined here because destroying the vector of Baked needs the complete type, which the header
// only declares.
FontAtlas::~FontAtlas() = default;

void FontAtlas::ReadKerning(const stbtt_fontinfo& font) {
    // Every baked glyph against every other: 191 x 191 look-ups, about a millisecond.
    std::vector<std::pair<uint32_t, int>> glyphs;
    for (uint32_t codepoint = 0; codepoint < kLatinFirst + kLatinCount; ++codepoint) {
        if (IsBaked(codepoint)) glyphs.emplace_back(codepoint, stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint)));
    }
    // In the order of their keys, so the list comes out sorted.
    for (const auto& [codepoint, glyph] : glyphs) {
        for (const auto& [next, nextGlyph] : glyphs) {
            const int adjust = stbtt_GetGlyphKernAdvance(&font, glyph, nextGlyph);
            // Pairs without an adjustment are left out; PairKerning answers 0 for a key it does
            // not find.
            if (adjust != 0) kerning.push_back({KernKey(codepoint, next), adjust});
        }
    }
    kerning.shrink_to_fit();
}

float FontAtlas::PairKerning(uint32_t codepoint, uint32_t next) const {
    // Mapped the same way as in Baked::Glyph, so the kerning belongs to the glyphs that are really
    // drawn.
    const uint32_t key = KernKey(BakedCodepoint(codepoint), BakedCodepoint(next));
    const auto found = std::lower_bound(kerning.begin(), kerning.end(), key,
                                        [](const KernPair& pair, uint32_t wanted) { return pair.pair < wanted; });
    return found != kerning.end() && found->pair == key ? static_cast<float>(found->adjust) : 0.0f;
}

// Size 18 uses the 24 bake, 30 the 64 bake, and 80 the 64 bake too, enlarged. baked must not be
// empty, which FromMemory ensures for the atlases it returns.
const FontAtlas::Baked& FontAtlas::BakedFor(float size) const {
    // Shrinking a larger bake keeps edges clean; enlarging a smaller one blurs them.
    for (const Baked& bake : baked) {
        if (bake.size >= size) {
            return bake;
        }
    }
    return baked.back();
}

float FontAtlas::LineHeight(float size) const {
    // Descent is negative below the baseline, so subtracting it adds to the height.
    return (ascentPerPixel - descentPerPixel + lineGapPerPixel) * size;
}

// How far the pen moves after codepoint, in pixels at the drawn size; next is 0 at the end of a
// line. The baked advance only needs scale, but kerning is in font units and first has to become
// pixels at the bake's size.
float FontAtlas::Advance(const Baked& bake, uint32_t codepoint, uint32_t next, float scale) const {
    float advance = bake.Glyph(codepoint).xadvance * scale;
    if (next != 0) advance += PairKerning(codepoint, next) * unitsToPixels * bake.size * scale;
    return advance;
}

// Looks one character ahead for kerning and decodes each only once. It must step exactly as
// AddGlyphs does, or centred and right-aligned lines would be drawn off their place.
float FontAtlas::LineWidth(std::string_view line, float size) const {
    const Baked& bake = BakedFor(size);
    const float scale = size / bake.size;
    float width = 0.0f;
    size_t i = 0;
    uint32_t codepoint = i < line.size() ? NextCodepoint(line, i) : 0;
    while (codepoint != 0) {
        const uint32_t next = i < line.size() ? NextCodepoint(line, i) : 0;
        width += Advance(bake, codepoint, next, scale);
        codepoint = next;
    }
    return width;
}

glm::vec2 FontAtlas::Measure(std::string_view text, float size) const {
    const std::vector<std::string_view> lines = SplitLines(text);
    float width = 0.0f;
    for (const std::string_view line : lines) {
        width = std::max(width, LineWidth(line, size));
    }
    // Only the steps between lines include the line gap: three lines are two line heights plus one
    // ascent-to-descent span.
    const float height = LineHeight(size) * static_cast<float>(lines.size() - 1) +
                         (ascentPerPixel - descentPerPixel) * size;
    return {width, height};
}

// Fills lines greedily, word by word, and copies them out. Each paragraph yields at least one
// line, so Layout can subtract one from the count. If five letters fit, "ab cdefghij" becomes
// "ab", "cdefg" and "hij".
std::vector<std::string> FontAtlas::WrapLines(std::string_view text, float size, float width, bool wrap) const {
    std::vector<std::string> out;
    for (const std::string_view paragraph : SplitLines(text)) {
        if (!wrap || width <= 0.0f || LineWidth(paragraph, size) <= width) {
            out.emplace_back(paragraph);
            continue;
        }
        std::string current;
        size_t start = 0;
        // The <= lets a paragraph that ends in a space yield a last empty word; after the final
        // word start is size + 1 and the loop ends.
        while (start <= paragraph.size()) {
            size_t end = paragraph.find(' ', start);
            if (end == std::string_view::npos) {
                end = paragraph.size();
            }
            std::string_view word = paragraph.substr(start, end - start);
            const std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            if (LineWidth(candidate, size) <= width || (current.empty() && word.empty())) {
                current = candidate;
            } else {
                if (!current.empty()) {
                    out.push_back(current);
                    current.clear();
                }
                // A word wider than the whole rectangle is broken between letters.
                while (!word.empty() && LineWidth(word, size) > width) {
                    size_t cut = 0;
                    size_t probe = 0;
                    // Grows the piece by whole characters, so that a multi-byte one is never
                    // split, and keeps the longest that fits.
                    while (probe < word.size()) {
                        size_t after = probe;
                        NextCodepoint(word, after);
                        if (LineWidth(word.substr(0, after), size) > width) {
                            break;
                        }
                        probe = after;
                        cut = after;
                    }
                    // Not even one character fits: one is taken anyway, as the loop would
                    // otherwise never shorten the word.
                    if (cut == 0) {
                        NextCodepoint(word, cut);
                    }
                    out.emplace_back(word.substr(0, cut));
                    word.remove_prefix(cut);
                }
                // What is left opens the next line, which the following words may still join.
                current = std::string(word);
            }
            start = end + 1;
        }
        out.push_back(current);
    }
    return out;
}

// Appends quads for one line; pen is the line's start on the baseline, and the baked offsets are
// relative to it.
void FontAtlas::AddGlyphs(std::string_view line, glm::vec2 pen, float size, std::vector<GlyphQuad>& out) const {
    const Baked& bake = BakedFor(size);
    const float scale = size / bake.size;
    // Turns texel positions into the 0 to 1 range of texture coordinates.
    const glm::vec2 texel = 1.0f / glm::vec2(kAtlasWidth, kAtlasHeight);
    size_t i = 0;
    uint32_t codepoint = i < line.size() ? NextCodepoint(line, i) : 0;
    while (codepoint != 0) {
        const uint32_t next = i < line.size() ? NextCodepoint(line, i) : 0;
        const stbtt_packedchar& glyph = bake.Glyph(codepoint);
        // A glyph with no width in the atlas gets no quad, but the pen still moves on.
        if (glyph.x1 > glyph.x0) {
            out.push_back({{pen.x + glyph.xoff * scale, pen.y + glyph.yoff * scale},
                           {pen.x + glyph.xoff2 * scale, pen.y + glyph.yoff2 * scale},
                           glm::vec2(glyph.x0, glyph.y0) * texel,
                           glm::vec2(glyph.x1, glyph.y1) * texel});
        }
        pen.x += Advance(bake, codepoint, next, scale);
        codepoint = next;
    }
}

// Wraps first, because the number of lines sets the block's height and so where its top goes. A
// block 40 high, centred in a rect at y 100 and 60 high, starts at 110; one taller than the rect
// sticks out equally above and below.
TextLayout FontAtlas::Layout(std::string_view text, const UiRect& rect, const TextStyle& style) const {
    TextLayout layout;
    layout.lines = WrapLines(text, style.size, rect.width, style.wrap);
    const float lineStep = LineHeight(style.size) * style.lineSpacing;
    const float blockHeight = lineStep * static_cast<float>(layout.lines.size() - 1) +
                              (ascentPerPixel - descentPerPixel) * style.size;
    float top = rect.y;
    if (style.vertical == VerticalAlign::Middle) {
        top = rect.y + (rect.height - blockHeight) * 0.5f;
    } else if (style.vertical == VerticalAlign::Bottom) {
        top = rect.y + rect.height - blockHeight;
    }
    float widest = 0.0f;
    for (size_t n = 0; n < layout.lines.size(); ++n) {
        // Each line is aligned by its own width, not by that of the block.
        const float width = LineWidth(layout.lines[n], style.size);
        widest = std::max(widest, width);
        float x = rect.x;
        if (style.horizontal == HorizontalAlign::Center) {
            x = rect.x + (rect.width - width) * 0.5f;
        } else if (style.horizontal == HorizontalAlign::Right) {
            x = rect.x + rect.width - width;
        }
        // Whole-pixel pens keep glyphs at their baked size as crisp as the atlas.
        const float baseline = std::round(top + lineStep * static_cast<float>(n) + ascentPerPixel * style.size);
        AddGlyphs(layout.lines[n], {std::round(x), baseline}, style.size, layout.glyphs);
    }
    layout.size = {widest, blockHeight};
    return layout;
}

}  // namespace engine::sdl
