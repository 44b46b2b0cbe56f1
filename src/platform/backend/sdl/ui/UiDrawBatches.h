// The 2D pass's shapes sorted into draws by shader and texture, without changing what ends up on screen.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace engine::sdl {

// Each kind of 2D element has a fragment program of its own, so a pixel runs only the work its element
// needs: a software rasteriser would run every branch of one shared program on every pixel.
// Underlay is the picture under the whole pass with the flat rects folded into it, Picture the same picture
// where no rect lies over it.
enum class UiShaderKind { Flat, Image, Rounded, Underlay, Picture };
inline constexpr size_t kUiShaderKinds = 5;

// A shape's screen box, for telling whether two shapes may be drawn in either order.
struct UiBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool Overlaps(const UiBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    UiBox Union(const UiBox& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
};

class UiDrawBatches {
public:
    // A shape may join an earlier draw of its kind when nothing drawn in between overlaps it; these bound
    // how far back it looks, so a crowded frame does not spend more time sorting than it saves.
    static constexpr size_t kLookBackDraws = 8;
    static constexpr size_t kMostOverlapTests = 256;

    struct Draw {
        UiShaderKind kind = UiShaderKind::Flat;
        unsigned texture = 0;
        // Every pixel of its shapes is opaque, so it is drawn without blending: the same picture for less work
        // per pixel.
        bool opaque = false;
        std::vector<uint32_t> indices;
        std::vector<UiBox> boxes;
        UiBox bounds;
    };

    void Clear();
    // Files a shape's triangles (indices into the frame's vertices) under the draw it can join, or a new one.
    void Add(UiShaderKind kind, unsigned texture, bool opaque, const UiBox& box,
             std::initializer_list<uint32_t> shapeIndices);
    // Takes the first shape filed back out (its triangles are the first `shapeIndices` of the first draw).
    void DropFirstShape(size_t shapeIndices);
    // The frame's draws in the order they must be made.
    std::span<const Draw> Draws() const { return {draws.data(), used}; }
    size_t IndexCount() const { return indexCount; }

private:
    Draw* JoinableDraw(UiShaderKind kind, unsigned texture, bool opaque, const UiBox& box);
    Draw& OpenDraw(UiShaderKind kind, unsigned texture, bool opaque);

    // Draws beyond `used` are kept from earlier frames so their storage is reused.
    std::vector<Draw> draws;
    size_t used = 0;
    size_t indexCount = 0;
};

}  // namespace engine::sdl
