#include "models/HandModels.h"

#include "models/Palette.h"

namespace models {

namespace {

// The gloved hand closed round a handle (or round nothing, for a fist), without the arm.
void BuildGlove(engine::ModelBuilder& b, float s, HandShape shape) {
    // The back of the hand on the outside of the handle, the fingers wrapped round its front.
    b.Box({{0.016f * s, 0.0f, -0.014f}}, {0.03f, 0.084f, 0.055f}, palette::kGlove, 0.01f);
    const int fingers = shape == HandShape::Support ? 3 : 4;
    for (int i = 0; i < fingers; ++i) {
        const float y = 0.03f - 0.02f * static_cast<float>(i);
        b.Box({{-0.002f * s, y, 0.02f}}, {0.04f, 0.018f, 0.02f}, palette::kGlove, 0.006f);
    }
    if (shape == HandShape::Fist) {
        b.Box({{-0.02f * s, 0.005f, 0.0f}}, {0.012f, 0.07f, 0.04f}, palette::kGlove, 0.005f);
    }
    b.Beam({-0.004f * s, 0.036f, -0.026f}, {-0.02f * s, 0.05f, 0.014f}, {0.017f, 0.015f}, palette::kGlove, 0.005f);
}

}  // namespace

void BuildHand(engine::ModelBuilder& b, const engine::Place& grip, bool left, HandShape shape) {
    const float s = left ? -1.0f : 1.0f;
    b.Push(grip);
    BuildGlove(b, s, shape);
    // The wrist, the cuff and the sleeve going back and down out of the picture.
    b.Bar({0.012f * s, -0.016f, -0.04f}, {0.02f * s, -0.04f, -0.1f}, 0.022f, palette::kGlove, 8);
    b.Bar({0.02f * s, -0.04f, -0.1f}, {0.03f * s, -0.06f, -0.13f}, 0.031f, palette::kSleeve, 8);
    b.Bar({0.03f * s, -0.06f, -0.13f}, {0.07f * s, -0.14f, -0.45f}, 0.036f, palette::kSleeve, 8);
    b.Pop();
}

void BuildFist(engine::ModelBuilder& b, const engine::Place& place, bool left) {
    const float s = left ? -1.0f : 1.0f;
    b.Push(place);
    BuildGlove(b, s, HandShape::Fist);
    // A short wrist, closed by a rounded cuff.
    b.Bar({0.012f * s, -0.016f, -0.04f}, {0.018f * s, -0.034f, -0.085f}, 0.022f, palette::kGlove, 8);
    b.Ellipsoid({{0.018f * s, -0.034f, -0.085f}}, {0.028f, 0.028f, 0.018f}, palette::kSleeve, 10, 6);
    b.Pop();
}

}  // namespace models
