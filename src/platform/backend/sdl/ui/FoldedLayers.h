// The flat rects of the 2D pass that lie straight on the picture under it (a menu's backdrop), folded into
// one layer with that picture: each pixel of the screen is then drawn once, in the colour the picture and
// the rects over it blend to, instead of once for the picture and again for every panel laid over it.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

// Whole pixels, from (x0, y0) up to but not including (x1, y1); y grows downwards.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

// A flat rect in one colour, or shading from its top colour to its bottom one (alpha the same at both).
struct FlatLayer {
    PixelRect pixels;
    glm::vec4 top{0.0f};
    glm::vec4 bottom{0.0f};
    // The pixel rows at which the colours are top and bottom; between them the colour is linear in y.
    float topY = 0.0f;
    float bottomY = 1.0f;

    glm::vec4 ColorAt(float y) const;
};

class FoldedLayers {
public:
    // The layers of a cell are a bit set; a few big panels are all a screen needs.
    static constexpr size_t kMostLayers = 32;
    using LayerSet = uint32_t;

    // A part of the target under the same layers, in their order from the picture up (lowest bit first).
    struct Cell {
        PixelRect pixels;
        LayerSet layers = 0;
    };

    void Clear() { layers_.clear(); }
    bool Full() const { return layers_.size() >= kMostLayers; }
    size_t Count() const { return layers_.size(); }
    // Lays a rect over the ones added before it; false (and nothing added) once Full().
    bool Add(const FlatLayer& layer);
    // Takes the lowest layer out (the veil a kept picture has laid in already).
    void DropFirst();
    // Cuts a width x height target into cells: the bands between the layers' top and bottom rows, cut across
    // at their sides, and a cell that continues the one above under the same layers is that cell made taller;
    // or the same with columns for rows, whichever cut has the shorter edges. Layers under an opaque one are
    // left out of a cell, as nothing of them shows.
    const std::vector<Cell>& Cells(int width, int height);
    // The colour a cell's layers blend to at pixel row y, and in alpha how much of the picture under them
    // they hide (1: all of it).
    glm::vec4 BlendedAt(LayerSet layers, float y) const;

private:
    LayerSet Visible(LayerSet layers) const;
    // Cells into cells_, bands of rows first.
    void CutRowsFirst(int width, int height);
    // The cells of the band [y0, y1) of a target width pixels wide.
    void CutBand(int width, int y0, int y1);

    std::vector<FlatLayer> layers_;
    // Kept between frames so the pass does not allocate.
    std::vector<Cell> cells_;
    std::vector<Cell> rowsFirst_;
    std::vector<int> rows_;
    std::vector<int> columns_;
    std::vector<Cell> band_;
    // The cells that end at the band above, which a cell of this band may continue.
    std::vector<size_t> above_;
    std::vector<size_t> continued_;
};

}  // namespace engine::sdl
