// The 2D pass in window pixels: rects, images, nine-slice panels, fill bars, rings and text, batched into
// one draw per run of one element kind and texture.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/sdl/ui/FoldedLayers.h"
#include "platform/backend/sdl/ui/FontAtlas.h"
#include "platform/backend/sdl/ui/UiDrawBatches.h"
#include "platform/backend/sdl/render/ShaderProgram.h"
#include "platform/backend/sdl/ui/UiTypes.h"
#include "platform/backend/sdl/window/Viewport.h"

namespace engine::sdl {

class UiRenderer {
    struct Token {};

public:
    // Shows a render target's texture (bottom row first) the right way up.
    static constexpr UvRect kFlippedUv{{0.0f, 1.0f}, {1.0f, 0.0f}};
    // Size and border of the procedural panel, for NineSlice(…, PanelTexture(), …, PanelUv()).
    static constexpr float kPanelTextureSize = 64.0f;
    static constexpr Insets kPanelTextureBorder{20.0f, 20.0f, 20.0f, 20.0f};
    // Frames the batch's GPU buffers rotate through, so a frame never writes storage the GPU may still read.
    static constexpr int kBufferRing = 3;
    // Flat rects smaller than this many pixels are drawn in the pass: folding them would save next to nothing.
    static constexpr long long kSmallestFold = 64 * 64;
    // Shapes the pass keeps the boxes of, to tell whether a flat rect may be folded under them.
    static constexpr size_t kMostUnfolded = 512;
    // A laid-out text unused for this many frames is dropped from the layout cache.
    static constexpr uint64_t kTextCacheFrames = 120;

    // The font must outlive the renderer; its glyphs and the panel share one atlas texture made here.
    using Programs = std::array<std::unique_ptr<ShaderProgram>, kUiShaderKinds>;

    static std::unique_ptr<UiRenderer> Create(FontAtlas& font);
    UiRenderer(Token, FontAtlas& font, Programs programs);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds the programs of the kinds every screen draws (flat shapes; pictures and text) now, with others
    // built at the same moment. True when any was built by this call.
    bool BuildCommonPrograms() const;

    // logicalSize is the window size in screen coordinates: all rects below are in those units, and the
    // batch is scaled to the target's pixels (high-DPI screens). Between Begin and End the shapes only
    // build vertex data; End makes every GL call of the pass. foldUnder: the pass may be given an Underlay,
    // so it keeps what it needs to fold its flat rects into it (a pass without one need not).
    void Begin(const Viewport& target, glm::vec2 logicalSize, bool foldUnder = true);
    void End();

    void Rect(const UiRect& rect, const glm::vec4& color);
    void RoundedRect(const UiRect& rect, float radius, const glm::vec4& color);
    void Panel(const UiRect& rect, float radius, const glm::vec4& fill, const glm::vec4& border, float borderWidth);
    void Image(const UiRect& rect, unsigned texture, const glm::vec4& tint = glm::vec4(1.0f), const UvRect& uv = {});
    // An image whose texture coordinates are given at each corner of the rect (top left, top right, bottom
    // right, bottom left), so it can show a turned part of a picture.
    // An opaque picture under an opaque tint is drawn without blending.
    void Image(const UiRect& rect, unsigned texture, const glm::vec4& tint, const std::array<glm::vec2, 4>& cornerUvs,
               bool opaquePicture = false);
    // region: the part of the texture that holds the sliced picture (all of it by default).
    void NineSlice(const UiRect& rect, unsigned texture, glm::vec2 textureSize, const Insets& textureBorder,
                   const Insets& screenBorder, const glm::vec4& tint = glm::vec4(1.0f), const UvRect& region = {});
    // amount in [0, 1] of the rect, growing from origin (health bars, reload bars).
    void FilledRect(const UiRect& rect, const glm::vec4& color, float amount, FillOrigin origin);
    void FilledImage(const UiRect& rect, unsigned texture, const glm::vec4& tint, const UvRect& uv, float amount,
                     FillOrigin origin);
    // A radial fill: amount of a full turn, clockwise from startTurn (0 is the top, 0.25 the right);
    // innerRadius 0 gives a pie.
    void Ring(glm::vec2 centre, float innerRadius, float outerRadius, float amount, const glm::vec4& color,
              float startTurn = 0.0f);
    void Line(glm::vec2 from, glm::vec2 to, float thickness, const glm::vec4& color);
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color);
    // Corners in order around the quad.
    void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, const glm::vec4& color);
    // The layout stays valid until the next Begin. An unchanged text in an unchanged rect is laid out once.
    const TextLayout& Text(const UiRect& rect, std::string_view text, const TextStyle& style, const glm::vec4& color);

    // The letters of the same text (in the same rect and style) as a shadow: moved by offset and grown by
    // spread on every side, so the atlas's smoothing softens their edges. Drawn before the text itself.
    void TextShadow(const UiRect& rect, std::string_view text, const TextStyle& style, const glm::vec4& color,
                    glm::vec2 offset, float spread);

    // The atlas texture (glyphs and panel) and where the panel lies in it.
    unsigned PanelTexture() const { return atlasTexture; }
    UvRect PanelUv() const { return panelUv; }
    const FontAtlas& Font() const { return font; }
    // Draw calls issued by the last End.
    int LastDrawCalls() const { return drawCalls; }
    // Texts laid out afresh since the last Begin (the others came from the cache).
    int LastTextLayouts() const { return textLayouts; }
    // Opaque rects over the whole target drawn since Begin; nothing drawn before the last of them would show,
    // so its shapes were dropped.
    int ScreenCovers() const { return screenCovers; }
    bool CoversScreen() const { return screenCovers > 0; }
    // A see-through rect over the whole target laid before any other shape (the veil over a menu's backdrop),
    // or nothing. The renderer may lay it into the picture under the 2D pass itself and take it out of the
    // pass, so the screen is not blended over once more for it.
    std::optional<glm::vec4> LeadingVeil() const { return leadingVeil; }
    void TakeLeadingVeil();
    // Lays a colour over the whole of a target at once, blended as the 2D pass blends it.
    void Veil(const Viewport& picture, const glm::vec4& color);
    // A picture to show under the whole pass (a render target's colour texture, bottom row first, stretched
    // over the target), or 0 for none. End draws it first, with the flat rects that lie straight on it folded
    // in, so each of its pixels is drawn once; where an opaque rect hides it, it is not read at all. Begin
    // sets it back to none.
    void Underlay(unsigned texture) { underlayTexture = texture; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        // Position relative to a rounded rect's centre, and its corner radius and half size.
        glm::vec2 local;
        glm::vec3 corner;
        uint32_t color;
    };
    struct CachedText {
        TextLayout layout;
        uint64_t lastUsed = 0;
    };
    // One slot of the buffer ring: its vertex array and buffers, with their sizes in bytes.
    struct GpuBuffers {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        size_t vertexBytes = 0;
        size_t indexBytes = 0;
    };

    void CreateAtlas();
    void DropShapes();
    bool IsProceduralPanel(unsigned texture, glm::vec2 textureSize, const Insets& border, const UvRect& region) const;
    void PanelBand(const UiRect& band, float fromV, float toV, const glm::vec4& tint);
    void AddQuad(UiShaderKind kind, unsigned texture, const Vertex& topLeft, const Vertex& topRight,
                 const Vertex& bottomRight, const Vertex& bottomLeft, bool opaquePicture = false);
    // Files a quad into its batch and returns its first vertex; AddQuad also counts it as drawn in the pass.
    uint32_t FileQuad(UiShaderKind kind, unsigned texture, const Vertex& topLeft, const Vertex& topRight,
                      const Vertex& bottomRight, const Vertex& bottomLeft, bool opaquePicture = false);
    void AddRectQuad(const UiRect& rect, const UvRect& uv, UiShaderKind kind, unsigned texture, const glm::vec4& color);
    // The picture's points at the rect's corners: top left, top right, bottom right, bottom left.
    void AddCornerQuad(const UiRect& rect, const std::array<glm::vec2, 4>& cornerUvs, UiShaderKind kind, unsigned texture,
                       const glm::vec4& color, bool opaquePicture = false);
    const TextLayout& LayoutFor(const UiRect& rect, std::string_view text, const TextStyle& style);
    // The index counts of the underlay's runs: the cells of the bare picture, those that show it under
    // see-through rects, and those hidden under an opaque rect.
    struct UnderlayRuns {
        size_t bare = 0;
        size_t shown = 0;
        size_t hidden = 0;
    };
    PixelRect PixelsOf(const UiBox& box) const;
    // An axis-aligned flat rect shading from its top colour to its bottom one.
    void AddFlatRect(const UiRect& rect, uint32_t top, uint32_t bottom);
    // Files a flat rect to be folded into the underlay, when it lies straight on it; false when it cannot be.
    bool Fold(const UiBox& box, uint32_t top, uint32_t bottom, uint32_t firstVertex);
    // A shape drawn in the pass itself, which no later flat rect over it may be folded under.
    void NoteUnfolded(const UiBox& box);
    // Quads of the underlay and the rects folded into it, into vertices and indices.
    UnderlayRuns AddUnderlay();
    void Submit();
    static void BlendOnto(const Viewport& picture);
    // Whether a rect reaches every edge of the target.
    bool CoversTarget(const UiRect& rect) const;

    FontAtlas& font;
    Programs programs;
    std::array<GpuBuffers, kBufferRing> ring{};
    // A unit quad for Veil, whose colour is a constant attribute.
    unsigned veilArray = 0;
    unsigned veilBuffer = 0;
    std::optional<glm::vec4> leadingVeil;
    unsigned underlayTexture = 0;
    // The flat rects of this pass that lie straight on the underlay, with the first vertex of each one's quad,
    // and the boxes of the shapes drawn in the pass itself (up to a bound, after which nothing more is folded).
    FoldedLayers folded;
    std::vector<uint32_t> foldedVertices;
    // By vertex: whether a folded quad begins there (the ones the underlay draws), while the pass is submitted.
    std::vector<bool> foldedStarts;
    // Each cell's colour at its top and bottom rows.
    std::vector<std::pair<glm::vec4, glm::vec4>> cellColors;
    std::vector<UiBox> unfolded;
    bool foldingClosed = false;
    bool folding = true;
    size_t ringSlot = 0;
    unsigned atlasTexture = 0;
    UvRect panelUv;
    // The font's texture coordinates are in its own square; the atlas is taller.
    float fontRowsShare = 1.0f;
    std::vector<Vertex> vertices;
    UiDrawBatches batches;
    // The draws' indices end to end, as uploaded, and the runs of them drawn in one state each.
    std::vector<uint32_t> indices;
    struct Run {
        UiShaderKind kind = UiShaderKind::Flat;
        unsigned texture = 0;
        bool opaque = false;
        size_t count = 0;
    };
    std::vector<Run> runs;
    std::unordered_map<std::string, CachedText> textCache;
    std::string textKey;
    uint64_t frame = 0;
    Viewport target;
    glm::vec2 logical{1.0f};
    glm::vec2 toPixels{1.0f};
    int drawCalls = 0;
    int textLayouts = 0;
    int screenCovers = 0;
};

}  // namespace engine::sdl
