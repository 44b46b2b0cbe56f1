// The 2D pass in window pixels: rects, images, nine-slice panels, fill bars, rings and text, batched.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/sdl/FontAtlas.h"
#include "platform/backend/sdl/ShaderProgram.h"
#include "platform/backend/sdl/UiTypes.h"
#include "platform/backend/sdl/Viewport.h"

namespace engine::sdl {

class UiRenderer {
    struct Token {};

public:
    // Shows a render target's texture (bottom row first) the right way up.
    static constexpr UvRect kFlippedUv{{0.0f, 1.0f}, {1.0f, 0.0f}};
    // Size and border of the procedural panel texture, for NineSlice(…, PanelTexture(), …).
    static constexpr float kPanelTextureSize = 64.0f;
    static constexpr Insets kPanelTextureBorder{20.0f, 20.0f, 20.0f, 20.0f};

    // The font must outlive the renderer; its atlas texture is uploaded here.
    static std::unique_ptr<UiRenderer> Create(FontAtlas& font, std::string& error);
    UiRenderer(Token, FontAtlas& font, std::unique_ptr<ShaderProgram> shader);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // logicalSize is the window size in screen coordinates: all rects below are in those units, and the
    // batch is scaled to the target's pixels (high-DPI screens).
    void Begin(const Viewport& target, glm::vec2 logicalSize);
    void End();

    void Rect(const UiRect& rect, const glm::vec4& color);
    void RoundedRect(const UiRect& rect, float radius, const glm::vec4& color);
    void Panel(const UiRect& rect, float radius, const glm::vec4& fill, const glm::vec4& border, float borderWidth);
    void Image(const UiRect& rect, unsigned texture, const glm::vec4& tint = glm::vec4(1.0f), const UvRect& uv = {});
    void NineSlice(const UiRect& rect, unsigned texture, glm::vec2 textureSize, const Insets& textureBorder,
                   const Insets& screenBorder, const glm::vec4& tint = glm::vec4(1.0f));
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
    TextLayout Text(const UiRect& rect, std::string_view text, const TextStyle& style, const glm::vec4& color);

    unsigned PanelTexture() const { return panelTexture; }
    const FontAtlas& Font() const { return font; }
    // Draw calls issued between the last Begin and End.
    int LastDrawCalls() const { return drawCalls; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        // Position relative to a rounded rect's centre, its half size and corner radius.
        glm::vec2 local;
        glm::vec4 shape;
        uint32_t color;
    };
    enum class Mode { Solid, Texture, Glyph, Rounded };

    void UseTexture(unsigned texture);
    void AddQuad(const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomRight, const Vertex& bottomLeft);
    void AddRectQuad(const UiRect& rect, const UvRect& uv, Mode mode, const glm::vec4& color);
    void Flush();

    FontAtlas& font;
    std::unique_ptr<ShaderProgram> shader;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned panelTexture = 0;
    unsigned currentTexture = 0;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    glm::vec2 logical{1.0f};
    float pixelScale = 1.0f;
    int drawCalls = 0;
};

}  // namespace engine::sdl
