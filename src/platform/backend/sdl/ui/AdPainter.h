// Draws the ads on screen from the mediation's read-only view: the banner and the full-screen cards.
#pragma once

#include <glm/glm.hpp>

#include "platform/ads/AdScreenView.h"
#include "platform/backend/sdl/ui/UiTypes.h"

namespace engine::sdl {

class UiRenderer;

class AdPainter {
public:
    // The ad view's canvas-unit rectangles in window pixels, scaled as the rest of the UI is.
    static UiRect ToWindow(const engine::Rect& canvas, glm::vec2 windowSize);

    static void Paint(UiRenderer& ui, const ads::AdScreenView& view, glm::vec2 windowSize);

private:
    static void PaintBanner(UiRenderer& ui, const ads::BannerView& banner, glm::vec2 windowSize);
    static void PaintCard(UiRenderer& ui, const ads::CardView& card, glm::vec2 windowSize);
};

}  // namespace engine::sdl
