/*
 * Cuts a target into rectangles that each lie under one fixed set of layers, and works out the
 * single colour such a set blends to. Layers are kept bottom first, and a layer's index is its bit
 * in a LayerSet, so sets and cells go stale once layers are added or dropped. Cells runs
 * CutRowsFirst in both directions, which calls CutBand for each band of rows, which in turn asks
 * Visible what can be seen. BlendedAt then gives the colour of a cell's set at a given height. The
 * working vectors are members, reused from call to call.
 */
#include "platform/backend/sdl/ui/FoldedLayers.h"

#include <algorithm>
#include <bit>

namespace engine::sdl {

// Heights outside the span take the nearer end's colour, and a span of zero or less takes the top
// one.
glm::vec4 FlatLayer::ColorAt(float y) const {
    const float span = bottomY - topY;
    const float t = span > 0.0f ? std::clamp((y - topY) / span, 0.0f, 1.0f) : 0.0f;
    return glm::mix(top, bottom, t);
}

bool FoldedLayers::Add(const FlatLayer& layer) {
    if (Full()) return false;
    layers_.push_back(layer);
    return true;
}

// Removes the bottom layer, so every other layer's index moves down by one.
void FoldedLayers::DropFirst() {
    if (!layers_.empty()) layers_.erase(layers_.begin());
}

FoldedLayers::LayerSet FoldedLayers::Visible(LayerSet layers) const {
    LayerSet opaque = 0;
    // Each step clears the lowest set bit, so layers come bottom first and the last opaque one
    // found is the topmost.
    for (LayerSet rest = layers; rest != 0; rest &= rest - 1) {
        const int index = std::countr_zero(rest);
        if (layers_[static_cast<size_t>(index)].top.a >= 1.0f) opaque = LayerSet{1} << index;
    }
    // The topmost opaque layer and those over it.
    return opaque == 0 ? layers : layers & ~(opaque - 1);
}

// Ordinary "over" blending from the bottom up, with colour premultiplied along the way.
// Half-transparent white over half-transparent black gives premultiplied 0.5 and coverage 0.75, so
// the result is a grey of 0.667 at alpha 0.75.
glm::vec4 FoldedLayers::BlendedAt(LayerSet layers, float y) const {
    glm::vec3 premultiplied(0.0f);
    float coverage = 0.0f;
    for (LayerSet rest = layers; rest != 0; rest &= rest - 1) {
        const glm::vec4 color = layers_[static_cast<size_t>(std::countr_zero(rest))].ColorAt(y);
        premultiplied = premultiplied * (1.0f - color.a) + glm::vec3(color) * color.a;
        coverage = coverage * (1.0f - color.a) + color.a;
    }
    // An empty or fully transparent set would otherwise divide by zero.
    if (coverage <= 0.0f) return glm::vec4(0.0f);
    return {premultiplied / coverage, coverage};
}

namespace {

PixelRect Transposed(const PixelRect& rect) { return {rect.y0, rect.x0, rect.y1, rect.x1}; }

// Half the cells' outline: where a software rasteriser works hardest, on the tiles a cell's edge crosses.
long long EdgeLength(const std::vector<FoldedLayers::Cell>& cells) {
    long long length = 0;
    for (const FoldedLayers::Cell& cell : cells) length += (cell.pixels.x1 - cell.pixels.x0) + (cell.pixels.y1 - cell.pixels.y0);
    return length;
}

}  // namespace

const std::vector<FoldedLayers::Cell>& FoldedLayers::Cells(int width, int height) {
    // Rows first, and columns first (the same cut on the target turned on its side): buttons in columns
    // cut the rows into many thin bands, which the columns keep whole.
    CutRowsFirst(width, height);
    // Saves the first cut, since the second one clears cells_.
    rowsFirst_.swap(cells_);
    for (FlatLayer& layer : layers_) layer.pixels = Transposed(layer.pixels);
    CutRowsFirst(height, width);
    // Transposing twice restores the layers. The gradients' topY and bottomY are left alone, as
    // cutting never reads them.
    for (FlatLayer& layer : layers_) layer.pixels = Transposed(layer.pixels);
    for (Cell& cell : cells_) cell.pixels = Transposed(cell.pixels);
    // The cut with the shorter outline wins, and rows win a tie. The returned reference is to a
    // member that the next call overwrites.
    if (EdgeLength(rowsFirst_) <= EdgeLength(cells_)) cells_.swap(rowsFirst_);
    return cells_;
}

void FoldedLayers::CutRowsFirst(int width, int height) {
    cells_.clear();
    above_.clear();
    if (width <= 0 || height <= 0) return;
    // Starting from both ends makes the bands cover the whole target, so places under no layer get
    // cells too, with an empty set.
    rows_.assign({0, height});
    for (const FlatLayer& layer : layers_) {
        rows_.push_back(std::clamp(layer.pixels.y0, 0, height));
        rows_.push_back(std::clamp(layer.pixels.y1, 0, height));
    }
    std::sort(rows_.begin(), rows_.end());
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
    for (size_t row = 0; row + 1 < rows_.size(); ++row) {
        CutBand(width, rows_[row], rows_[row + 1]);
        continued_.clear();
        for (const Cell& cell : band_) {
            // A cell grows downwards only if the band just above has one with the same sides and
            // layers. above_ holds indices, as cells_ may move its storage while it grows.
            const auto same = std::find_if(above_.begin(), above_.end(), [&](size_t index) {
                const Cell& upper = cells_[index];
                return upper.pixels.x0 == cell.pixels.x0 && upper.pixels.x1 == cell.pixels.x1 && upper.layers == cell.layers;
            });
            if (same != above_.end()) {
                cells_[*same].pixels.y1 = cell.pixels.y1;
                continued_.push_back(*same);
            } else {
                continued_.push_back(cells_.size());
                cells_.push_back(cell);
            }
        }
        above_.swap(continued_);
    }
}

void FoldedLayers::CutBand(int width, int y0, int y1) {
    // The rows are cut at every layer's top and bottom, so a layer either spans the whole band or misses it.
    const auto spans = [y0, y1](const FlatLayer& layer) {
        return layer.pixels.x1 > layer.pixels.x0 && layer.pixels.y0 <= y0 && layer.pixels.y1 >= y1;
    };
    columns_.assign({0, width});
    for (const FlatLayer& layer : layers_) {
        if (!spans(layer)) continue;
        columns_.push_back(std::clamp(layer.pixels.x0, 0, width));
        columns_.push_back(std::clamp(layer.pixels.x1, 0, width));
    }
    std::sort(columns_.begin(), columns_.end());
    columns_.erase(std::unique(columns_.begin(), columns_.end()), columns_.end());
    band_.clear();
    for (size_t column = 0; column + 1 < columns_.size(); ++column) {
        const int x0 = columns_[column];
        const int x1 = columns_[column + 1];
        LayerSet layers = 0;
        for (size_t index = 0; index < layers_.size(); ++index) {
            const FlatLayer& layer = layers_[index];
            if (spans(layer) && layer.pixels.x0 <= x0 && layer.pixels.x1 >= x1) layers |= LayerSet{1} << index;
        }
        // Hidden layers go before neighbours are compared, so an edge buried under an opaque layer
        // does not split a cell.
        layers = Visible(layers);
        // Neighbours under the same layers are one cell.
        if (!band_.empty() && band_.back().layers == layers) {
            band_.back().pixels.x1 = x1;
        } else {
            band_.push_back({{x0, y0, x1, y1}, layers});
        }
    }
}

}  // namespace engine::sdl
