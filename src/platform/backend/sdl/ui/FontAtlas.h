// One font baked at start-up into a single-channel atlas; measures and lays out text at any size.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/sdl/ui/UiTypes.h"

struct stbtt_fontinfo;

namespace engine::sdl {

struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    // The laid-out lines and the block they make, in window pixels.
    std::vector<std::string> lines;
    glm::vec2 size{0.0f};
};

class FontAtlas {
    struct Token {};

public:
    // Where Debian's fonts-dejavu-core package puts the game's font.
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Bakes on the CPU only (the 2D pass makes the texture). Returns null and fills error when the file is
    // missing or not a font.
    static std::unique_ptr<FontAtlas> Load(const std::string& path, std::string& error);
    static std::unique_ptr<FontAtlas> FromMemory(std::vector<unsigned char> fontFile, std::string& error);
    FontAtlas(Token, std::vector<unsigned char> fontFile);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Width of the widest line and height of all lines; '\n' starts a line, nothing wraps.
    glm::vec2 Measure(std::string_view text, float size) const;
    float LineHeight(float size) const;
    TextLayout Layout(std::string_view text, const UiRect& rect, const TextStyle& style) const;

    int AtlasWidth() const { return kAtlasWidth; }
    int AtlasHeight() const { return kAtlasHeight; }
    // The glyphs' coverage, one byte a texel, handed over once to the texture that shows them: the atlas
    // keeps only what lays text out afterwards.
    std::vector<uint8_t> TakeAtlasPixels() { return std::move(pixels); }

private:
    // The two bakes of the Latin glyphs fill a little under 500 rows of this.
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasHeight = 512;

    struct Baked;
    const Baked& BakedFor(float size) const;
    float Advance(const Baked& baked, uint32_t codepoint, uint32_t next, float scale) const;
    float LineWidth(std::string_view line, float size) const;
    std::vector<std::string> WrapLines(std::string_view text, float size, float width, bool wrap) const;
    void AddGlyphs(std::string_view line, glm::vec2 pen, float size, std::vector<GlyphQuad>& out) const;

    // How far a baked glyph stands from the one before it beyond its own advance, in font units; only the
    // pairs that have any, sorted by pair. With these the font file is let go once its glyphs are baked.
    struct KernPair {
        uint32_t pair;
        int adjust;
    };
    void ReadKerning(const stbtt_fontinfo& font);
    // The kerning between two characters as they are drawn (unbaked ones as the fallback glyph).
    float PairKerning(uint32_t codepoint, uint32_t next) const;

    std::vector<KernPair> kerning;
    // Font units to pixels at a size of one pixel.
    float unitsToPixels = 0.0f;
    std::vector<Baked> baked;
    std::vector<uint8_t> pixels;
    bool overflowed = false;
    float ascentPerPixel = 0.0f;
    float descentPerPixel = 0.0f;
    float lineGapPerPixel = 0.0f;
};

}  // namespace engine::sdl
