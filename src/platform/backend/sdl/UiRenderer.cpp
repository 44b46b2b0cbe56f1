// Collects the frame's 2D shapes into one vertex batch and draws it, breaking only when the texture changes.
#include "platform/backend/sdl/UiRenderer.h"

#include <GLES3/gl3.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// One segment spans 360 / 64 = 5.625 degrees; Ring scales this count by the part of the turn it
// draws.
constexpr int kRingSegmentsPerTurn = 64;
// In texels. It stays below the 20-texel border of kPanelTextureBorder, so the whole curve lies in
// the corner cells of a nine-slice and is not stretched with the edges.
constexpr float kPanelCornerRadius = 16.0f;
// The procedural panel is a touch lighter at the top, like light falling on a raised button.
constexpr float kPanelTopShade = 1.0f;
// Reached on the last row, where white becomes 255 * 0.82, stored as 209.
constexpr float kPanelBottomShade = 0.82f;

// Maps logical coordinates with the origin at the top left to clip space, flipping y: (0, 0)
// becomes (-1, 1) and (uScreen.x, uScreen.y) becomes (1, -1). The attribute locations must match
// the pointers set in the constructor. The shape is flat because the four corners of a quad carry
// the same value and the mode must not be interpolated.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vShape;
out vec4 vColor;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vShape = aShape;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The mode numbers follow the order of the Mode enum: 0 solid, 1 texture, 2 glyph, 3 rounded, so
// both must change together. For a rounded rect, vShape holds the radius in y and the half size in
// zw, and d is the signed distance to the outline, negative inside. With half size (50, 20) and
// radius 8, the centre gives q = (-42, -12) and d = -20, so it is fully covered. Dividing by
// fwidth(d) keeps the soft edge about one pixel wide at any scale.
constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vShape;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    int mode = int(vShape.x + 0.5);
    if (mode == 1) {
        fragColor = texture(uTexture, vUv) * vColor;
    } else if (mode == 2) {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    } else if (mode == 3) {
        vec2 q = abs(vLocal) - vShape.zw + vShape.y;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.y;
        float coverage = clamp(0.5 - d / max(fwidth(d), 0.0001), 0.0, 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * coverage);
    } else {
        fragColor = vColor;
    }
}
)";

// Puts red in the lowest byte, so on a little-endian machine the bytes lie in memory as r, g, b,
// a, the order in which attribute 4 reads them. Clamping first keeps a channel from spilling into
// its neighbour.
uint32_t Pack(const glm::vec4& color) {
    // Adding a half before the truncating casts rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) | (static_cast<uint32_t>(c.b) << 16) |
           (static_cast<uint32_t>(c.a) << 24);
}

// While a buffer is bound to GL_ARRAY_BUFFER, glVertexAttribPointer takes its pointer argument as
// a byte offset into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A white rounded rectangle with a soft edge; tinted by the caller's colour when drawn.
std::vector<uint8_t> PanelPixels(int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size * size * 4));
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel centre and folds the four corners into one. For size 64, p is
            // the distance from the middle on each axis, less 32 - 16 = 16.
            const glm::vec2 p = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - half) - (half - kPanelCornerRadius);
            // The same rounded-box distance as in the fragment shader. Pixel (0, 0) has p = (15.5,
            // 15.5), so d is about 21.9 - 16 = 5.9 and the pixel is clear; pixel (32, 0) has d =
            // -0.5 and is fully covered.
            const float d = glm::length(glm::max(p, 0.0f)) + std::min(std::max(p.x, p.y), 0.0f) - kPanelCornerRadius;
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Dividing by size - 1 makes the last row reach exactly 1, so size must be at least 2.
            const float t = static_cast<float>(y) / static_cast<float>(size - 1);
            const float shade = kPanelTopShade + (kPanelBottomShade - kPanelTopShade) * t;
            uint8_t* const px = &pixels[static_cast<size_t>((y * size + x) * 4)];
            // Colour is stored unmultiplied, with the coverage in alpha alone, to suit the blend
            // function set in Begin.
            px[0] = px[1] = px[2] = static_cast<uint8_t>(255.0f * shade);
            px[3] = static_cast<uint8_t>(255.0f * coverage);
        }
    }
    return pixels;
}

// Shrinks rect (and its texture coordinates) to the filled part.
void CropToFill(UiRect& rect, UvRect& uv, float amount, FillOrigin origin) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    // The span is signed, so flipped coordinates crop correctly too: with y running from 1 to 0, a
    // quarter fill from the top ends at 1 - 0.25 = 0.75.
    const glm::vec2 uvSpan = uv.bottomRight - uv.topLeft;
    switch (origin) {
        case FillOrigin::Left:
            rect.width *= a;
            uv.bottomRight.x = uv.topLeft.x + uvSpan.x * a;
            break;
        case FillOrigin::Right:
            // The left edge moves first because it needs the full width. With x = 10, width = 200
            // and a = 0.25, x becomes 160 and width 50, so the right edge stays at 210.
            rect.x += rect.width * (1.0f - a);
            rect.width *= a;
            uv.topLeft.x = uv.bottomRight.x - uvSpan.x * a;
            break;
        case FillOrigin::Top:
            rect.height *= a;
            uv.bottomRight.y = uv.topLeft.y + uvSpan.y * a;
            break;
        case FillOrigin::Bottom:
            // As for Right, the offset is taken from the full height before it shrinks, which
            // keeps the bottom edge in place.
            rect.y += rect.height * (1.0f - a);
            rect.height *= a;
            uv.topLeft.y = uv.bottomRight.y - uvSpan.y * a;
            break;
    }
}

}  // namespace

// Returns null when the shader does not build, before the font or any buffer is touched. A GL
// context must be current here and for as long as the renderer lives.
std::unique_ptr<UiRenderer> UiRenderer::Create(FontAtlas& font, std::string& error) {
    auto shader = ShaderProgram::Build(kUiVertex, kUiFragment, error);
    if (!shader) {
        return nullptr;
    }
    font.UploadTexture();
    return std::make_unique<UiRenderer>(Token{}, font, std::move(shader));
}

UiRenderer::UiRenderer(Token, FontAtlas& font, std::unique_ptr<ShaderProgram> program)
    : font(font), shader(std::move(program)) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array is bound first because it records the attribute pointers and the index
    // buffer binding that follow; Flush then only has to bind the array to get them back.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, local)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(4);
    // Normalised, so the four packed bytes reach the shader as floats from 0 to 1.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Vertex, color)));
    // The vertex array is unbound before any other buffer, and the index buffer is left alone, so
    // its binding stays recorded in the array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const auto size = static_cast<int>(kPanelTextureSize);
    const std::vector<uint8_t> pixels = PanelPixels(size);
    glGenTextures(1, &panelTexture);
    glBindTexture(GL_TEXTURE_2D, panelTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The texture has one level only; the default minifying filter expects mipmaps and would leave
    // it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Deleting GL objects needs their context, so the renderer must be destroyed before the context
// is.
UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &panelTexture);
    const GLuint buffers[] = {vertexBuffer, indexBuffer};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

// Starts a pass and drops whatever was queued but not flushed. Drawing calls belong between Begin
// and End, since the GL state and the scale they rely on are set here.
void UiRenderer::Begin(const Viewport& target, glm::vec2 logicalSize) {
    drawCalls = 0;
    vertices.clear();
    indices.clear();
    currentTexture = 0;
    // At least one unit on each axis, so neither the scale below nor the division by uScreen in
    // the shader can divide by zero.
    logical = glm::max(logicalSize, glm::vec2(1.0f));
    // Pixels per logical unit, taken from the width alone: a 2560-pixel target for a 1280-unit
    // window gives 2. Text uses it to choose its size.
    pixelScale = static_cast<float>(target.width) / logical.x;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    // Without a depth test, shapes cover each other in the order they are queued.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Shapes may wind either way, so culling would make some of them vanish.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that coverage adds up properly in a target with an
    // alpha channel: a half-transparent shape over an empty pixel leaves 0.5, where GL_SRC_ALPHA
    // would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms are set on the program in use, so this comes before the two calls below.
    shader->Use();
    glUniform2f(shader->Uniform("uScreen"), logical.x, logical.y);
    glUniform1i(shader->Uniform("uTexture"), 0);
}

// Draws the last batch, which no texture change has flushed. Depth testing and culling stay off,
// so a later pass that needs them must enable them.
void UiRenderer::End() {
    Flush();
    glDisable(GL_BLEND);
    // Depth writes must be back on before the next depth clear, because glClear obeys the depth
    // mask.
    glDepthMask(GL_TRUE);
}

// Uploads and draws everything queued with the current texture, then empties the lists. An empty
// batch costs no draw call, and the current texture is kept for the shapes that follow.
void UiRenderer::Flush() {
    if (indices.empty()) {
        return;
    }
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // Reaches the right buffer because the vertex array bound above carries the index buffer
    // binding.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, currentTexture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ++drawCalls;
    vertices.clear();
    indices.clear();
}

// Must run before the vertices that need the texture are queued, since a flush draws the whole
// batch with the old one. Rect, Image with texture 5, Rect and Image with 5 again share one draw;
// an Image with 7 then flushes them first.
void UiRenderer::UseTexture(unsigned texture) {
    // Solid shapes ignore the texture, so only a change between two real textures splits the batch.
    if (currentTexture != 0 && currentTexture != texture) {
        Flush();
    }
    currentTexture = texture;
}

void UiRenderer::AddQuad(const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight,
                         const Vertex& bottomLeft) {
    // Indices count from the start of the batch. The second quad has base 4 and yields 4, 5, 6 and
    // 4, 6, 7, two triangles sharing the diagonal from top left to bottom right.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {topLeft, topRight, bottomRight, bottomLeft});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The local position stays zero because only the rounded mode reads it.
void UiRenderer::AddRectQuad(const UiRect& rect, const UvRect& uv, Mode mode, const glm::vec4& color) {
    const uint32_t packed = Pack(color);
    const glm::vec4 shape{static_cast<float>(mode), 0.0f, 0.0f, 0.0f};
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    AddQuad({min, uv.topLeft, {}, shape, packed}, {{max.x, min.y}, {uv.bottomRight.x, uv.topLeft.y}, {}, shape, packed},
            {max, uv.bottomRight, {}, shape, packed}, {{min.x, max.y}, {uv.topLeft.x, uv.bottomRight.y}, {}, shape, packed});
}

void UiRenderer::Rect(const UiRect& rect, const glm::vec4& color) {
    AddRectQuad(rect, {}, Mode::Solid, color);
}

void UiRenderer::RoundedRect(const UiRect& rect, float radius, const glm::vec4& color) {
    const glm::vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    // A radius above half the shorter side is cut down to it: a 100 by 40 rect asked for 30 gets
    // 20, which makes a pill.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const glm::vec4 shape{static_cast<float>(Mode::Rounded), r, half.x, half.y};
    const uint32_t packed = Pack(color);
    const glm::vec2 min = rect.Min();
    const glm::vec2 max = rect.Max();
    // The local position runs from -half to half across the quad, so the shader gets each pixel's
    // offset from the centre.
    AddQuad({min, {}, -half, shape, packed}, {{max.x, min.y}, {}, {half.x, -half.y}, shape, packed},
            {max, {}, half, shape, packed}, {{min.x, max.y}, {}, {-half.x, half.y}, shape, packed});
}

// Paints the border as a full shape and the fill on top of it, so a translucent fill lets the
// border colour show through.
void UiRenderer::Panel(const UiRect& rect, float radius, const glm::vec4& fill, const glm::vec4& border,
                       float borderWidth) {
    RoundedRect(rect, radius, border);
    const UiRect inner{rect.x + borderWidth, rect.y + borderWidth, rect.width - 2.0f * borderWidth,
                       rect.height - 2.0f * borderWidth};
    // Taking the border width off the radius keeps both curves concentric: radius 16 with a border
    // of 2 gives 14 inside.
    RoundedRect(inner, std::max(radius - borderWidth, 0.0f), fill);
}

void UiRenderer::Image(const UiRect& rect, unsigned texture, const glm::vec4& tint, const UvRect& uv) {
    UseTexture(texture);
    AddRectQuad(rect, uv, Mode::Texture, tint);
}

// Cuts the rect and the texture at four lines per axis and draws up to nine cells. Corners keep
// their screenBorder size, edges stretch along one axis and the middle along both. Every cell uses
// the same texture, so they stay in one batch.
void UiRenderer::NineSlice(const UiRect& rect, unsigned texture, glm::vec2 textureSize, const Insets& textureBorder,
                           const Insets& screenBorder, const glm::vec4& tint) {
    UseTexture(texture);
    const float xs[4] = {rect.x, rect.x + screenBorder.left, rect.x + rect.width - screenBorder.right,
                         rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + screenBorder.top, rect.y + rect.height - screenBorder.bottom,
                         rect.y + rect.height};
    // Texel borders become fractions: 20 of 64 texels puts the cuts at 0.3125 and 0.6875.
    // textureSize must not be zero on either axis.
    const float us[4] = {0.0f, textureBorder.left / textureSize.x, 1.0f - textureBorder.right / textureSize.x, 1.0f};
    const float vs[4] = {0.0f, textureBorder.top / textureSize.y, 1.0f - textureBorder.bottom / textureSize.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const UiRect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // A zero border, or a rect no larger than its two borders together, leaves a cell
            // without area.
            if (cell.width <= 0.0f || cell.height <= 0.0f) {
                continue;
            }
            AddRectQuad(cell, {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, Mode::Texture, tint);
        }
    }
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
    // Checked before Image, so an empty bar does not switch the texture and split the batch.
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
    // A quarter turn takes 16 segments, and a sliver of 0.01 still gets one.
    const int segments = std::max(1, static_cast<int>(std::ceil(turn * kRingSegmentsPerTurn)));
    auto point = [&](float radius, int step) {
        // Angle 0 is straight up; screen y grows downwards, so increasing angles run clockwise.
        const float angle = glm::two_pi<float>() *
                            (startTurn + turn * static_cast<float>(step) / static_cast<float>(segments));
        // At angle 0 this is (0, -radius), straight up; a quarter turn gives (radius, 0), to the
        // right.
        return centre + radius * glm::vec2(std::sin(angle), -std::cos(angle));
    };
    for (int step = 0; step < segments; ++step) {
        // Neighbouring segments compute their shared edge from the same step, so they meet without
        // a gap. With an inner radius of 0, two corners coincide and each quad becomes a wedge.
        Quad(point(innerRadius, step), point(outerRadius, step), point(outerRadius, step + 1),
             point(innerRadius, step + 1), color);
    }
}

void UiRenderer::Line(glm::vec2 from, glm::vec2 to, float thickness, const glm::vec4& color) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    // Two equal points have no direction, and normalising below would divide by zero.
    if (length <= 0.0f) {
        return;
    }
    // Perpendicular to the line and half the thickness long: from (0, 0) to (10, 0) with thickness
    // 4 it is (0, 2), so the quad spans y from -2 to 2.
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (thickness * 0.5f);
    Quad(from + side, to + side, to - side, from - side, color);
}

void UiRenderer::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const glm::vec4& color) {
    const uint32_t packed = Pack(color);
    const glm::vec4 shape{static_cast<float>(Mode::Solid), 0.0f, 0.0f, 0.0f};
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {{a, {}, {}, shape, packed}, {b, {}, {}, shape, packed}, {c, {}, {}, shape, packed}});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// AddQuad splits the shape along the diagonal from a to c, so corners given in crossing order
// would fold it over itself.
void UiRenderer::Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, const glm::vec4& color) {
    const uint32_t packed = Pack(color);
    const glm::vec4 shape{static_cast<float>(Mode::Solid), 0.0f, 0.0f, 0.0f};
    AddQuad({a, {}, {}, shape, packed}, {b, {}, {}, shape, packed}, {c, {}, {}, shape, packed},
            {d, {}, {}, shape, packed});
}

// Queues one textured quad per glyph and returns the layout in the same logical units as rect, so
// callers can measure or place things by it.
TextLayout UiRenderer::Text(const UiRect& rect, std::string_view text, const TextStyle& style,
                            const glm::vec4& color) {
    // Lay out in real pixels so text on a high-DPI screen uses the sharper bake, then map back.
    TextStyle pixelStyle = style;
    // At a scale of 2, a size of 16 is laid out as 32 and each glyph is halved again below, so it
    // covers the same area with twice the detail.
    pixelStyle.size *= pixelScale;
    const UiRect pixelRect{rect.x * pixelScale, rect.y * pixelScale, rect.width * pixelScale,
                           rect.height * pixelScale};
    TextLayout layout = font.Layout(text, pixelRect, pixelStyle);
    UseTexture(font.Texture());
    for (GlyphQuad& glyph : layout.glyphs) {
        glyph.min /= pixelScale;
        glyph.max /= pixelScale;
        AddRectQuad({glyph.min.x, glyph.min.y, glyph.max.x - glyph.min.x, glyph.max.y - glyph.min.y},
                    {glyph.uvMin, glyph.uvMax}, Mode::Glyph, color);
    }
    layout.size /= pixelScale;
    return layout;
}

}  // namespace engine::sdl
