// Collects the frame's 2D shapes into one vertex batch and draws it at End, one draw per run of one texture.
#include "platform/backend/sdl/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::sdl {

namespace {

// A ring is as many straight segments as keep its outer edge within this many pixels of the circle, from
// the fewest for a dot to the most for a big dial: a coin of 40 pixels needs a third of a dial's triangles.
constexpr float kRingTolerancePixels = 0.2f;
constexpr int kFewestRingSegmentsPerTurn = 12;
constexpr int kMostRingSegmentsPerTurn = 64;
// Steps within a pixel to which a rasteriser snaps positions (8 bits of fixed point).
constexpr float kSubpixels = 256.0f;
constexpr float kPanelCornerRadius = 16.0f;
// The procedural panel is a touch lighter at the top, like light falling on a raised button.
constexpr float kPanelTopShade = 1.0f;
constexpr float kPanelBottomShade = 0.82f;
// Blank rows between the glyphs and the panel, and the panel's edge texels repeated around it, so filtering
// at either picture's edge reads what it would read from a texture of its own.
constexpr int kAtlasGap = 2;
constexpr int kPanelExtrude = 2;
// Luminance and alpha: what glyphs and the grey panel need, half the memory of colour.
constexpr size_t kAtlasChannels = 2;
constexpr uint8_t kOpaqueByte = 255;
// First sizes of the batch's GPU buffers; they grow by doubling when a frame needs more.
constexpr size_t kInitialVertexBytes = 64 * 1024;
constexpr size_t kInitialIndexBytes = 16 * 1024;
// A quad is two triangles; the vertex colour is the fifth attribute.
constexpr size_t kQuadIndices = 6;
constexpr GLuint kColorAttribute = 4;
// A quad over a whole target.
constexpr float kUnitQuad[] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f};

constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec3 aCorner;
layout(location = 4) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec3 vCorner;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Each kind's fragment program is the shared head, the inputs it reads and the few lines that give its colour.
struct FragmentKind {
    const char* inputs;
    const char* colour;
};

constexpr const char* kFragmentHead = "#version 300 es\nprecision mediump float;\n";
constexpr const char* kTextured = "in vec2 vUv;\nin vec4 vColor;\nuniform sampler2D uTexture;\n";

// Indexed by UiShaderKind.
constexpr FragmentKind kFragments[kUiShaderKinds] = {
    // Flat shapes: rects, triangles, lines, bars and the quads that rings are made of.
    {"in vec4 vColor;\n", "fragColor = vColor;"},
    // Pictures, and the atlas's glyphs and panel corners: a glyph is white in the atlas with its coverage in
    // alpha, so it takes the same program as a picture, and the letters on a panel can share its corners' draw.
    {kTextured, "fragColor = texture(uTexture, vUv) * vColor;"},
    // The corners of a rounded rect, edge smoothed over one pixel; vCorner is the radius and the half size.
    {"in vec2 vLocal;\nflat in vec3 vCorner;\nin vec4 vColor;\n",
     R"(vec2 q = abs(vLocal) - vCorner.yz + vCorner.x;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vCorner.x;
    float coverage = clamp(0.5 - d / max(fwidth(d), 0.0001), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * coverage);)"},
    // The picture under the pass under the rects folded over it: vColor is the colour they blend to, already
    // weighed by how much of the picture they hide, and in alpha how much of it shows through.
    {kTextured, "fragColor = vec4(texture(uTexture, vUv).rgb * vColor.a + vColor.rgb, 1.0);"},
    // The picture alone: most of a menu's screen has no panel over its backdrop.
    {"in vec2 vUv;\nuniform sampler2D uTexture;\n", "fragColor = texture(uTexture, vUv);"},
};

std::string FragmentSource(const FragmentKind& kind) {
    return std::string(kFragmentHead) + kind.inputs + "out vec4 fragColor;\nvoid main() {\n    " + kind.colour + "\n}\n";
}

glm::vec4 Unpack(uint32_t packed) {
    return glm::vec4(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF, packed >> 24) / 255.0f;
}

uint32_t Pack(const glm::vec4& color) {
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
           (static_cast<uint32_t>(c.a) << 24);
}

// A see-through colour for the picture under it: its colour times its alpha, and in alpha the share of the
// picture that shows through.
uint32_t Weighed(const glm::vec4& color) {
    return Pack({glm::vec3(color) * color.a, 1.0f - color.a});
}

bool IsOpaque(uint32_t packed) {
    return (packed >> 24) == 0xFF;
}

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A white rounded rectangle with a soft edge; tinted by the caller's colour when drawn.
std::vector<uint8_t> PanelPixels(int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec2 p = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - half) - (half - kPanelCornerRadius);
            const float d = glm::length(glm::max(p, 0.0f)) + std::min(std::max(p.x, p.y), 0.0f) - kPanelCornerRadius;
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float t = static_cast<float>(y) / static_cast<float>(size - 1);
            const float shade = kPanelTopShade + (kPanelBottomShade - kPanelTopShade) * t;
            uint8_t* const px = &pixels[static_cast<size_t>((y * size + x) * 4)];
            px[0] = px[1] = px[2] = static_cast<uint8_t>(255.0f * shade);
            px[3] = static_cast<uint8_t>(255.0f * coverage);
        }
    }
    return pixels;
}

// Shrinks rect (and its texture coordinates) to the filled part.
void CropToFill(UiRect& rect, UvRect& uv, float amount, FillOrigin origin) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    const glm::vec2 uvSpan = uv.bottomRight - uv.topLeft;
    switch (origin) {
        case FillOrigin::Left:
            rect.width *= a;
            uv.bottomRight.x = uv.topLeft.x + uvSpan.x * a;
            break;
        case FillOrigin::Right:
            rect.x += rect.width * (1.0f - a);
            rect.width *= a;
            uv.topLeft.x = uv.bottomRight.x - uvSpan.x * a;
            break;
        case FillOrigin::Top:
            rect.height *= a;
            uv.bottomRight.y = uv.topLeft.y + uvSpan.y * a;
            break;
        case FillOrigin::Bottom:
            rect.y += rect.height * (1.0f - a);
            rect.height *= a;
            uv.topLeft.y = uv.bottomRight.y - uvSpan.y * a;
            break;
    }
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(FontAtlas& font) {
    // A kind's program is built the first time a shape of that kind is drawn, so the first frame builds
    // only what it shows.
    Programs programs;
    for (size_t kind = 0; kind < kUiShaderKinds; ++kind) {
        programs[kind] = ShaderProgram::OnFirstUse("2D shapes of kind " + std::to_string(kind), kUiVertex, FragmentSource(kFragments[kind]));
    }
    return std::make_unique<UiRenderer>(Token{}, font, std::move(programs));
}

UiRenderer::UiRenderer(Token, FontAtlas& font, Programs shaders) : font(font), programs(std::move(shaders)) {
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    for (GpuBuffers& slot : ring) {
        glGenVertexArrays(1, &slot.vertexArray);
        glGenBuffers(1, &slot.vertexBuffer);
        glGenBuffers(1, &slot.indexBuffer);
        glBindVertexArray(slot.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, slot.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kInitialVertexBytes), nullptr, GL_DYNAMIC_DRAW);
        slot.vertexBytes = kInitialVertexBytes;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kInitialIndexBytes), nullptr, GL_DYNAMIC_DRAW);
        slot.indexBytes = kInitialIndexBytes;
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, local)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, corner)));
        glEnableVertexAttribArray(kColorAttribute);
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
        glBindVertexArray(0);
    }
    glGenVertexArrays(1, &veilArray);
    glGenBuffers(1, &veilBuffer);
    glBindVertexArray(veilArray);
    glBindBuffer(GL_ARRAY_BUFFER, veilBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof kUnitQuad, kUnitQuad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    CreateAtlas();
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &atlasTexture);
    glDeleteBuffers(1, &veilBuffer);
    glDeleteVertexArrays(1, &veilArray);
    for (const GpuBuffers& slot : ring) {
        const GLuint buffers[] = {slot.vertexBuffer, slot.indexBuffer};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &slot.vertexArray);
    }
}

// The font's square on top, then a gap, then the panel with its edges repeated around it, two bytes a
// texel: luminance and alpha. The font's square is white with each glyph's coverage in alpha (white between
// the glyphs too, so smoothing at a glyph's edge blends towards white, not black); the panel's shade is its
// luminance and its coverage its alpha. Both are read as colour times tint.
void UiRenderer::CreateAtlas() {
    const int width = font.AtlasWidth();
    const int fontRows = font.AtlasHeight();
    const auto panelSize = static_cast<int>(kPanelTextureSize);
    const int panelTop = fontRows + kAtlasGap + kPanelExtrude;
    const int height = panelTop + panelSize + kPanelExtrude;
    std::vector<uint8_t> atlas(static_cast<size_t>(width) * static_cast<size_t>(height) * kAtlasChannels, 0);
    {
        const std::vector<uint8_t> glyphs = font.TakeAtlasPixels();
        for (size_t i = 0; i < glyphs.size(); ++i) {
            atlas[i * kAtlasChannels] = kOpaqueByte;
            atlas[i * kAtlasChannels + 1] = glyphs[i];
        }
    }
    const std::vector<uint8_t> panel = PanelPixels(panelSize);
    for (int y = -kPanelExtrude; y < panelSize + kPanelExtrude; ++y) {
        for (int x = -kPanelExtrude; x < panelSize + kPanelExtrude; ++x) {
            const int sourceX = std::clamp(x, 0, panelSize - 1);
            const int sourceY = std::clamp(y, 0, panelSize - 1);
            const size_t to = (static_cast<size_t>(panelTop + y) * static_cast<size_t>(width) +
                               static_cast<size_t>(kPanelExtrude + x)) * kAtlasChannels;
            const size_t from = static_cast<size_t>((sourceY * panelSize + sourceX) * 4);
            atlas[to] = panel[from];
            atlas[to + 1] = panel[from + 3];
        }
    }
    const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
    panelUv = {glm::vec2(static_cast<float>(kPanelExtrude), static_cast<float>(panelTop)) / size,
               glm::vec2(static_cast<float>(kPanelExtrude + panelSize), static_cast<float>(panelTop + panelSize)) / size};
    fontRowsShare = static_cast<float>(fontRows) / size.y;

    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void UiRenderer::Begin(const Viewport& viewport, glm::vec2 logicalSize, bool foldUnder) {
    drawCalls = 0;
    textLayouts = 0;
    ++frame;
    if (frame % kTextCacheFrames == 0) {
        std::erase_if(textCache, [this](const auto& entry) { return frame - entry.second.lastUsed > kTextCacheFrames; });
    }
    target = viewport;
    logical = glm::max(logicalSize, glm::vec2(1.0f));
    toPixels = glm::vec2(static_cast<float>(target.width), static_cast<float>(target.height)) / logical;
    screenCovers = 0;
    underlayTexture = 0;
    folding = foldUnder;
    DropShapes();
}

void UiRenderer::DropShapes() {
    vertices.clear();
    batches.Clear();
    folded.Clear();
    foldedVertices.clear();
    unfolded.clear();
    foldingClosed = !folding;
    leadingVeil.reset();
}

PixelRect UiRenderer::PixelsOf(const UiBox& box) const {
    // The pixels whose centres are inside the rect, which are the ones the rasteriser fills for it. A centre on
    // an edge belongs to the rect on its right and to the one above it: GL counts rows from the bottom.
    // Positions are first snapped to the rasteriser's grid within a pixel, as it does.
    const auto snapped = [](float at) { return std::round(at * kSubpixels) / kSubpixels; };
    const glm::vec2 min = box.min * toPixels;
    const glm::vec2 max = box.max * toPixels;
    const auto column = [&](float x) { return static_cast<int>(std::ceil(snapped(x) - 0.5f)); };
    const auto row = [&](float y) { return static_cast<int>(std::floor(snapped(y) + 0.5f)); };
    return {column(min.x), row(min.y), column(max.x), row(max.y)};
}

void UiRenderer::AddFlatRect(const UiRect& rect, uint32_t top, uint32_t bottom) {
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    const uint32_t base = FileQuad(UiShaderKind::Flat, 0, {min, {}, {}, {}, top}, {{max.x, min.y}, {}, {}, {}, top},
                                   {max, {}, {}, {}, bottom}, {{min.x, max.y}, {}, {}, {}, bottom});
    const UiBox box{min, max};
    if (!Fold(box, top, bottom, base)) NoteUnfolded(box);
}

bool UiRenderer::Fold(const UiBox& box, uint32_t top, uint32_t bottom, uint32_t firstVertex) {
    if (foldingClosed || folded.Full()) return false;
    const PixelRect pixels = PixelsOf(box);
    if (pixels.Area() < kSmallestFold) return false;
    // It may only go under everything drawn before it when nothing drawn before it shares a pixel with it.
    if (std::any_of(unfolded.begin(), unfolded.end(), [&](const UiBox& other) { return other.Overlaps(box); })) return false;
    folded.Add({pixels, Unpack(top), Unpack(bottom), box.min.y * toPixels.y, box.max.y * toPixels.y});
    foldedVertices.push_back(firstVertex);
    return true;
}

void UiRenderer::NoteUnfolded(const UiBox& box) {
    if (foldingClosed) return;
    if (unfolded.size() >= kMostUnfolded) {
        // A crowded pass stops folding rather than spend its time on the look-ups.
        foldingClosed = true;
        return;
    }
    unfolded.push_back(box);
}

UiRenderer::UnderlayRuns UiRenderer::AddUnderlay() {
    UnderlayRuns runs;
    if (underlayTexture == 0) return runs;
    const glm::vec2 size{static_cast<float>(target.width), static_cast<float>(target.height)};
    const auto quad = [&](const PixelRect& pixels, uint32_t top, uint32_t bottom) {
        const glm::vec2 min{static_cast<float>(pixels.x0), static_cast<float>(pixels.y0)};
        const glm::vec2 max{static_cast<float>(pixels.x1), static_cast<float>(pixels.y1)};
        // The picture is stretched over the whole target and kept bottom row first.
        const auto corner = [&](glm::vec2 at, uint32_t color) {
            return Vertex{at / toPixels, {at.x / size.x, 1.0f - at.y / size.y}, {}, {}, color};
        };
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {corner(min, top), corner({max.x, min.y}, top), corner(max, bottom),
                                         corner({min.x, max.y}, bottom)});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    const std::vector<FoldedLayers::Cell>& cells = folded.Cells(target.width, target.height);
    cellColors.clear();
    for (const FoldedLayers::Cell& cell : cells) {
        cellColors.push_back({folded.BlendedAt(cell.layers, static_cast<float>(cell.pixels.y0)),
                              folded.BlendedAt(cell.layers, static_cast<float>(cell.pixels.y1))});
    }
    // The cells of the bare picture first, then those a see-through rect lies over, then those an opaque
    // rect hides, which need no picture.
    const auto runOf = [](const glm::vec4& top) {
        const uint32_t packed = Pack(top);
        return packed >> 24 == 0 ? 0 : IsOpaque(packed) ? 2 : 1;
    };
    size_t* const counts[] = {&runs.bare, &runs.shown, &runs.hidden};
    for (int run = 0; run < 3; ++run) {
        const size_t before = indices.size();
        for (size_t n = 0; n < cells.size(); ++n) {
            if (runOf(cellColors[n].first) != run) continue;
            const auto packed = run == 1 ? Weighed : Pack;
            quad(cells[n].pixels, packed(cellColors[n].first), packed(cellColors[n].second));
        }
        *counts[run] = indices.size() - before;
    }
    return runs;
}

// 2D shapes blend over whatever is in the target, without depth, from either side.
void UiRenderer::BlendOnto(const Viewport& picture) {
    glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
    glViewport(0, 0, picture.width, picture.height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiRenderer::TakeLeadingVeil() {
    if (!leadingVeil) return;
    batches.DropFirstShape(kQuadIndices);
    if (!foldedVertices.empty() && foldedVertices.front() == 0) {
        folded.DropFirst();
        foldedVertices.erase(foldedVertices.begin());
    }
    leadingVeil.reset();
}

void UiRenderer::Veil(const Viewport& picture, const glm::vec4& color) {
    BlendOnto(picture);
    const ShaderProgram& flat = *programs[static_cast<size_t>(UiShaderKind::Flat)];
    if (flat.Use()) {
        glUniform2f(flat.Uniform("uScreen"), 1.0f, 1.0f);
        // The same 8-bit colour the pass would have drawn.
        const glm::vec4 packed = glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f) / 255.0f;
        glVertexAttrib4f(kColorAttribute, packed.r, packed.g, packed.b, packed.a);
        glBindVertexArray(veilArray);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        glBindVertexArray(0);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void UiRenderer::End() {
    Submit();
}

void UiRenderer::Submit() {
    indices.clear();
    runs.clear();
    // Runs that follow one another in one state are one draw.
    const auto addRun = [this](UiShaderKind kind, unsigned texture, bool opaque, size_t count) {
        if (count == 0) return;
        if (!runs.empty() && runs.back().kind == kind && runs.back().texture == texture && runs.back().opaque == opaque) {
            runs.back().count += count;
        } else {
            runs.push_back({kind, texture, opaque, count});
        }
    };
    const UnderlayRuns underlay = AddUnderlay();
    // The underlay replaces what is in the target, as the picture of a camera would.
    addRun(UiShaderKind::Picture, underlayTexture, true, underlay.bare);
    addRun(UiShaderKind::Underlay, underlayTexture, true, underlay.shown);
    addRun(UiShaderKind::Flat, 0, true, underlay.hidden);
    // The rects folded into the underlay are drawn by it: their own triangles (each begins at its quad's first
    // vertex) are left out, and a draw left with none is not made.
    const bool foldedIn = underlayTexture != 0 && !foldedVertices.empty();
    if (foldedIn) {
        foldedStarts.assign(vertices.size(), false);
        for (const uint32_t base : foldedVertices) foldedStarts[base] = true;
    }
    for (const UiDrawBatches::Draw& draw : batches.Draws()) {
        const size_t before = indices.size();
        if (foldedIn) {
            for (size_t i = 0; i + 2 < draw.indices.size(); i += 3) {
                if (!foldedStarts[draw.indices[i]]) indices.insert(indices.end(), draw.indices.begin() + i, draw.indices.begin() + i + 3);
            }
        } else {
            indices.insert(indices.end(), draw.indices.begin(), draw.indices.end());
        }
        addRun(draw.kind, draw.texture, draw.opaque, indices.size() - before);
    }
    if (indices.empty()) {
        return;
    }
    BlendOnto(target);

    GpuBuffers& slot = ring[ringSlot];
    ringSlot = (ringSlot + 1) % ring.size();
    glBindVertexArray(slot.vertexArray);
    const auto upload = [](GLenum kind, unsigned buffer, size_t& capacity, size_t bytes, const void* data) {
        glBindBuffer(kind, buffer);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(kind, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(kind, 0, static_cast<GLsizeiptr>(bytes), data);
    };
    upload(GL_ARRAY_BUFFER, slot.vertexBuffer, slot.vertexBytes, vertices.size() * sizeof(Vertex), vertices.data());
    upload(GL_ELEMENT_ARRAY_BUFFER, slot.indexBuffer, slot.indexBytes, indices.size() * sizeof(uint32_t),
           indices.data());
    glActiveTexture(GL_TEXTURE0);
    std::array<bool, kUiShaderKinds> prepared{};
    const ShaderProgram* bound = nullptr;
    unsigned boundTexture = 0;
    bool blending = true;
    size_t first = 0;
    const auto drawRun = [&](UiShaderKind shaderKind, unsigned texture, bool opaque, size_t count) {
        const auto kind = static_cast<size_t>(shaderKind);
        const ShaderProgram& program = *programs[kind];
        if (&program != bound) {
            // A kind the driver refused is left out of the picture.
            if (!program.Use()) {
                bound = nullptr;
                first += count;
                return;
            }
            bound = &program;
            if (!prepared[kind]) {
                glUniform2f(program.Uniform("uScreen"), logical.x, logical.y);
                glUniform1i(program.Uniform("uTexture"), 0);
                prepared[kind] = true;
            }
        }
        if (texture != 0 && texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (opaque == blending) {
            blending = !opaque;
            if (blending) glEnable(GL_BLEND); else glDisable(GL_BLEND);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, Offset(first * sizeof(uint32_t)));
        first += count;
        ++drawCalls;
    };
    for (const Run& run : runs) drawRun(run.kind, run.texture, run.opaque, run.count);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void UiRenderer::AddQuad(UiShaderKind kind, unsigned texture, const Vertex& topLeft, const Vertex& topRight,
                         const Vertex& bottomRight, const Vertex& bottomLeft, bool opaquePicture) {
    FileQuad(kind, texture, topLeft, topRight, bottomRight, bottomLeft, opaquePicture);
    const glm::vec2 min = glm::min(glm::min(topLeft.position, topRight.position),
                                   glm::min(bottomRight.position, bottomLeft.position));
    const glm::vec2 max = glm::max(glm::max(topLeft.position, topRight.position),
                                   glm::max(bottomRight.position, bottomLeft.position));
    NoteUnfolded({min, max});
}

uint32_t UiRenderer::FileQuad(UiShaderKind kind, unsigned texture, const Vertex& topLeft, const Vertex& topRight,
                              const Vertex& bottomRight, const Vertex& bottomLeft, bool opaquePicture) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {topLeft, topRight, bottomRight, bottomLeft});
    const glm::vec2 min = glm::min(glm::min(topLeft.position, topRight.position),
                                   glm::min(bottomRight.position, bottomLeft.position));
    const glm::vec2 max = glm::max(glm::max(topLeft.position, topRight.position),
                                   glm::max(bottomRight.position, bottomLeft.position));
    const bool opaque = opaquePicture || (kind == UiShaderKind::Flat && IsOpaque(topLeft.color) && IsOpaque(topRight.color) &&
                                          IsOpaque(bottomRight.color) && IsOpaque(bottomLeft.color));
    batches.Add(kind, texture, opaque, {min, max}, {base, base + 1, base + 2, base, base + 2, base + 3});
    return base;
}

void UiRenderer::AddRectQuad(const UiRect& rect, const UvRect& uv, UiShaderKind kind, unsigned texture,
                             const glm::vec4& color) {
    AddCornerQuad(rect, {uv.topLeft, {uv.bottomRight.x, uv.topLeft.y}, uv.bottomRight, {uv.topLeft.x, uv.bottomRight.y}}, kind,
                  texture, color);
}

void UiRenderer::AddCornerQuad(const UiRect& rect, const std::array<glm::vec2, 4>& cornerUvs, UiShaderKind kind, unsigned texture,
                               const glm::vec4& color, bool opaquePicture) {
    const uint32_t packed = Pack(color);
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    AddQuad(kind, texture, {min, cornerUvs[0], {}, {}, packed}, {{max.x, min.y}, cornerUvs[1], {}, {}, packed},
            {max, cornerUvs[2], {}, {}, packed}, {{min.x, max.y}, cornerUvs[3], {}, {}, packed}, opaquePicture && IsOpaque(packed));
}

bool UiRenderer::CoversTarget(const UiRect& rect) const {
    return rect.x <= 0.0f && rect.y <= 0.0f && rect.x + rect.width >= logical.x && rect.y + rect.height >= logical.y;
}

void UiRenderer::Rect(const UiRect& rect, const glm::vec4& color) {
    // An opaque rect over the whole target hides everything drawn before it (a menu's background, the
    // loading window), so those shapes are dropped and the frame's cameras may be skipped.
    const bool coversAll = color.a >= 1.0f && CoversTarget(rect);
    if (coversAll) {
        DropShapes();
        ++screenCovers;
    }
    const bool veils = color.a > 0.0f && color.a < 1.0f && vertices.empty() && CoversTarget(rect);
    const uint32_t packed = Pack(color);
    AddFlatRect(rect, packed, packed);
    if (veils) leadingVeil = color;
}

void UiRenderer::RoundedRect(const UiRect& rect, float radius, const glm::vec4& color) {
    const glm::vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (r <= 0.0f) {
        Rect(rect, color);
        return;
    }
    // Only a frame as wide as the radius needs the rounded program (its corners and its smoothed edges); the
    // middle is flat colour, which is most of a big panel's pixels.
    const glm::vec3 corner{r, half.x, half.y};
    const uint32_t packed = Pack(color);
    const glm::vec2 centre = rect.Centre();
    const auto frame = [&](const UiRect& part) {
        if (part.width <= 0.0f || part.height <= 0.0f) {
            return;
        }
        const glm::vec2 lo = part.Min() - centre;
        const glm::vec2 hi = part.Max() - centre;
        AddQuad(UiShaderKind::Rounded, 0, {part.Min(), {}, lo, corner, packed},
                {{part.x + part.width, part.y}, {}, {hi.x, lo.y}, corner, packed}, {part.Max(), {}, hi, corner, packed},
                {{part.x, part.y + part.height}, {}, {lo.x, hi.y}, corner, packed});
    };
    const float between = rect.height - 2.0f * r;
    frame({rect.x, rect.y, rect.width, r});
    frame({rect.x, rect.y + rect.height - r, rect.width, r});
    frame({rect.x, rect.y + r, r, between});
    frame({rect.x + rect.width - r, rect.y + r, r, between});
    if (rect.width > 2.0f * r && between > 0.0f) {
        AddFlatRect({rect.x + r, rect.y + r, rect.width - 2.0f * r, between}, packed, packed);
    }
}

void UiRenderer::Panel(const UiRect& rect, float radius, const glm::vec4& fill, const glm::vec4& border,
                       float borderWidth) {
    RoundedRect(rect, radius, border);
    const UiRect inner{rect.x + borderWidth, rect.y + borderWidth, rect.width - 2.0f * borderWidth,
                       rect.height - 2.0f * borderWidth};
    RoundedRect(inner, std::max(radius - borderWidth, 0.0f), fill);
}

void UiRenderer::Image(const UiRect& rect, unsigned texture, const glm::vec4& tint, const UvRect& uv) {
    AddRectQuad(rect, uv, UiShaderKind::Image, texture, tint);
}

void UiRenderer::Image(const UiRect& rect, unsigned texture, const glm::vec4& tint, const std::array<glm::vec2, 4>& cornerUvs,
                       bool opaquePicture) {
    AddCornerQuad(rect, cornerUvs, UiShaderKind::Image, texture, tint, opaquePicture);
}

void UiRenderer::NineSlice(const UiRect& rect, unsigned texture, glm::vec2 textureSize, const Insets& textureBorder,
                           const Insets& screenBorder, const glm::vec4& tint, const UvRect& region) {
    const float xs[4] = {rect.x, rect.x + screenBorder.left, rect.x + rect.width - screenBorder.right,
                         rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + screenBorder.top, rect.y + rect.height - screenBorder.bottom,
                         rect.y + rect.height};
    const float us[4] = {0.0f, textureBorder.left / textureSize.x, 1.0f - textureBorder.right / textureSize.x, 1.0f};
    const float vs[4] = {0.0f, textureBorder.top / textureSize.y, 1.0f - textureBorder.bottom / textureSize.y, 1.0f};
    const glm::vec2 span = region.bottomRight - region.topLeft;
    // The procedural panel is solid out to its straight edges and only shades from top to bottom: all but its
    // four corners are flat bands, drawn without a texture read (and folded where they lie on the backdrop).
    const bool panel = IsProceduralPanel(texture, textureSize, textureBorder, region);
    for (int row = 0; row < 3; ++row) {
        if (panel && row == 1) {
            PanelBand({xs[0], ys[1], xs[3] - xs[0], ys[2] - ys[1]}, vs[1], vs[2], tint);
            continue;
        }
        for (int column = 0; column < 3; ++column) {
            const UiRect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (cell.width <= 0.0f || cell.height <= 0.0f) {
                continue;
            }
            if (panel && column == 1) {
                PanelBand(cell, vs[row], vs[row + 1], tint);
                continue;
            }
            const glm::vec2 from{us[column], vs[row]};
            const glm::vec2 to{us[column + 1], vs[row + 1]};
            AddRectQuad(cell, {region.topLeft + from * span, region.topLeft + to * span}, UiShaderKind::Image, texture,
                        tint);
        }
    }
}

bool UiRenderer::IsProceduralPanel(unsigned texture, glm::vec2 textureSize, const Insets& border, const UvRect& region) const {
    return texture == atlasTexture && textureSize == glm::vec2(kPanelTextureSize) && region.topLeft == panelUv.topLeft &&
           region.bottomRight == panelUv.bottomRight &&
           std::min({border.left, border.top, border.right, border.bottom}) >= kPanelCornerRadius;
}

// A flat quad with the procedural panel's shade at its top and bottom edges: the same picture as the texture
// gives there without a texture read per pixel.
void UiRenderer::PanelBand(const UiRect& band, float fromV, float toV, const glm::vec4& tint) {
    if (band.width <= 0.0f || band.height <= 0.0f) return;
    // The shade the texture's filtering gives at a height of the panel, in its texel rows' centres.
    const auto shadeAt = [](float v) {
        const float row = v * kPanelTextureSize - 0.5f;
        const float t = std::clamp(row / (kPanelTextureSize - 1.0f), 0.0f, 1.0f);
        return kPanelTopShade + (kPanelBottomShade - kPanelTopShade) * t;
    };
    AddFlatRect(band, Pack({glm::vec3(tint) * shadeAt(fromV), tint.a}), Pack({glm::vec3(tint) * shadeAt(toV), tint.a}));
}

void UiRenderer::FilledRect(const UiRect& rect, const glm::vec4& color, float amount, FillOrigin origin) {
    UiRect filled = rect;
    UvRect uv;
    CropToFill(filled, uv, amount, origin);
    if (filled.width > 0.0f && filled.height > 0.0f) {
        Rect(filled, color);
    }
}

void UiRenderer::FilledImage(const UiRect& rect, unsigned texture, const glm::vec4& tint, const UvRect& uv,
                             float amount, FillOrigin origin) {
    UiRect filled = rect;
    UvRect croppedUv = uv;
    CropToFill(filled, croppedUv, amount, origin);
    if (filled.width > 0.0f && filled.height > 0.0f) {
        Image(filled, texture, tint, croppedUv);
    }
}

void UiRenderer::Ring(glm::vec2 centre, float innerRadius, float outerRadius, float amount, const glm::vec4& color,
                      float startTurn) {
    const float turn = std::clamp(amount, 0.0f, 1.0f);
    if (turn <= 0.0f) {
        return;
    }
    const float outerPixels = outerRadius * std::max(toPixels.x, toPixels.y);
    const float perTurn = outerPixels > kRingTolerancePixels
                              ? glm::pi<float>() / std::acos(1.0f - kRingTolerancePixels / outerPixels)
                              : static_cast<float>(kFewestRingSegmentsPerTurn);
    const int segmentsPerTurn = std::clamp(static_cast<int>(std::ceil(perTurn)), kFewestRingSegmentsPerTurn, kMostRingSegmentsPerTurn);
    const int segments = std::max(1, static_cast<int>(std::ceil(turn * static_cast<float>(segmentsPerTurn))));
    auto point = [&](float radius, int step) {
        // Angle 0 is straight up; screen y grows downwards, so increasing angles run clockwise.
        const float angle = glm::two_pi<float>() *
                            (startTurn + turn * static_cast<float>(step) / static_cast<float>(segments));
        return centre + radius * glm::vec2(std::sin(angle), -std::cos(angle));
    };
    // The ring's segments are kept from folding as one box: a coin or a badge is a few boxes' worth of
    // look-ups, not sixty-four, so a shop full of them does not use up the bound on them.
    const uint32_t packed = Pack(color);
    const auto corner = [&](glm::vec2 at) { return Vertex{at, {}, {}, {}, packed}; };
    for (int step = 0; step < segments; ++step) {
        if (innerRadius > 0.0f) {
            FileQuad(UiShaderKind::Flat, 0, corner(point(innerRadius, step)), corner(point(outerRadius, step)),
                     corner(point(outerRadius, step + 1)), corner(point(innerRadius, step + 1)));
            continue;
        }
        // A pie's segments are triangles from the centre.
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {corner(centre), corner(point(outerRadius, step)), corner(point(outerRadius, step + 1))});
        batches.Add(UiShaderKind::Flat, 0, IsOpaque(packed), {centre - outerRadius, centre + outerRadius}, {base, base + 1, base + 2});
    }
    NoteUnfolded({centre - outerRadius, centre + outerRadius});
}

void UiRenderer::Line(glm::vec2 from, glm::vec2 to, float thickness, const glm::vec4& color) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    if (length <= 0.0f) {
        return;
    }
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (thickness * 0.5f);
    Quad(from + side, to + side, to - side, from - side, color);
}

void UiRenderer::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color) {
    const uint32_t packed = Pack(color);
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {{a, {}, {}, {}, packed}, {b, {}, {}, {}, packed}, {c, {}, {}, {}, packed}});
    const UiBox box{glm::min(glm::min(a, b), c), glm::max(glm::max(a, b), c)};
    batches.Add(UiShaderKind::Flat, 0, IsOpaque(packed), box, {base, base + 1, base + 2});
    NoteUnfolded(box);
}

void UiRenderer::Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, const glm::vec4& color) {
    const uint32_t packed = Pack(color);
    AddQuad(UiShaderKind::Flat, 0, {a, {}, {}, {}, packed}, {b, {}, {}, {}, packed}, {c, {}, {}, {}, packed},
            {d, {}, {}, {}, packed});
}

const TextLayout& UiRenderer::LayoutFor(const UiRect& rect, std::string_view text, const TextStyle& style) {
    // The key is the text followed by the bytes of everything else the layout depends on.
    const float parameters[] = {rect.x, rect.y, rect.width, rect.height, style.size, style.lineSpacing, toPixels.x,
                                static_cast<float>(style.horizontal), static_cast<float>(style.vertical),
                                style.wrap ? 1.0f : 0.0f};
    textKey.assign(text);
    textKey.append(reinterpret_cast<const char*>(parameters), sizeof parameters);
    auto found = textCache.find(textKey);
    if (found == textCache.end()) {
        ++textLayouts;
        // Lay out in real pixels so text on a high-DPI screen uses the sharper bake, then map back.
        TextStyle pixelStyle = style;
        pixelStyle.size *= toPixels.x;
        const UiRect pixelRect{rect.x * toPixels.x, rect.y * toPixels.x, rect.width * toPixels.x,
                               rect.height * toPixels.x};
        TextLayout layout = font.Layout(text, pixelRect, pixelStyle);
        for (GlyphQuad& glyph : layout.glyphs) {
            glyph.min /= toPixels.x;
            glyph.max /= toPixels.x;
            glyph.uvMin.y *= fontRowsShare;
            glyph.uvMax.y *= fontRowsShare;
        }
        layout.size /= toPixels.x;
        found = textCache.emplace(textKey, CachedText{std::move(layout), 0}).first;
    }
    found->second.lastUsed = frame;
    return found->second.layout;
}

const TextLayout& UiRenderer::Text(const UiRect& rect, std::string_view text, const TextStyle& style,
                                   const glm::vec4& color) {
    const TextLayout& layout = LayoutFor(rect, text, style);
    for (const GlyphQuad& glyph : layout.glyphs) {
        AddRectQuad({glyph.min.x, glyph.min.y, glyph.max.x - glyph.min.x, glyph.max.y - glyph.min.y},
                    {glyph.uvMin, glyph.uvMax}, UiShaderKind::Image, atlasTexture, color);
    }
    return layout;
}

void UiRenderer::TextShadow(const UiRect& rect, std::string_view text, const TextStyle& style, const glm::vec4& color,
                            glm::vec2 offset, float spread) {
    for (const GlyphQuad& glyph : LayoutFor(rect, text, style).glyphs) {
        const glm::vec2 min = glyph.min + offset - spread;
        const glm::vec2 max = glyph.max + offset + spread;
        AddRectQuad({min.x, min.y, max.x - min.x, max.y - min.y}, {glyph.uvMin, glyph.uvMax}, UiShaderKind::Image,
                    atlasTexture, color);
    }
}

}  // namespace engine::sdl
