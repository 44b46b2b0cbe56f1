// Shapes blend over what was drawn before them, so a shape may only move into an earlier draw when no shape
// between that draw and itself shares a pixel with it: then either order gives the same picture.
#include "platform/backend/sdl/ui/UiDrawBatches.h"

namespace engine::sdl {

void UiDrawBatches::Clear() {
    for (size_t n = 0; n < used; ++n) {
        draws[n].indices.clear();
        draws[n].boxes.clear();
    }
    used = 0;
    indexCount = 0;
}

void UiDrawBatches::Add(UiShaderKind kind, unsigned texture, bool opaque, const UiBox& box,
                        std::initializer_list<uint32_t> shapeIndices) {
    Draw* draw = JoinableDraw(kind, texture, opaque, box);
    if (!draw) draw = &OpenDraw(kind, texture, opaque);
    draw->bounds = draw->boxes.empty() ? box : draw->bounds.Union(box);
    draw->boxes.push_back(box);
    draw->indices.insert(draw->indices.end(), shapeIndices);
    indexCount += shapeIndices.size();
}

void UiDrawBatches::DropFirstShape(size_t shapeIndices) {
    if (used == 0 || draws[0].indices.size() < shapeIndices || draws[0].boxes.empty()) return;
    Draw& first = draws[0];
    first.indices.erase(first.indices.begin(), first.indices.begin() + static_cast<std::ptrdiff_t>(shapeIndices));
    first.boxes.erase(first.boxes.begin());
    indexCount -= shapeIndices;
}

UiDrawBatches::Draw* UiDrawBatches::JoinableDraw(UiShaderKind kind, unsigned texture, bool opaque, const UiBox& box) {
    size_t tests = 0;
    for (size_t steps = 0; steps < kLookBackDraws && steps < used; ++steps) {
        Draw& draw = draws[used - 1 - steps];
        if (draw.kind == kind && draw.texture == texture && draw.opaque == opaque) return &draw;
        if (!draw.bounds.Overlaps(box)) continue;
        for (const UiBox& drawn : draw.boxes) {
            if (++tests > kMostOverlapTests || drawn.Overlaps(box)) return nullptr;
        }
    }
    return nullptr;
}

UiDrawBatches::Draw& UiDrawBatches::OpenDraw(UiShaderKind kind, unsigned texture, bool opaque) {
    if (used == draws.size()) draws.emplace_back();
    Draw& draw = draws[used++];
    draw.kind = kind;
    draw.texture = texture;
    draw.opaque = opaque;
    return draw;
}

}  // namespace engine::sdl
