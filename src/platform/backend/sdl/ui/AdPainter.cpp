/*
 * Paints the current ads in immediate mode: every call reads the view, turns its canvas rectangles
 * into window pixels and issues draws in back-to-front order. Paint picks what is shown and hands
 * it to PaintBanner and PaintCard, which share the text helpers and the palette. Nothing is kept
 * between calls, so countdowns, phases and button offers come from the view alone. The banner, the
 * close button and the skip button go through ToWindow, while the card's panel is laid out here
 * around the window's centre with the same scale.
 */
#include "platform/backend/sdl/ui/AdPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/backend/sdl/ui/UiIcons.h"
#include "platform/backend/sdl/ui/UiRenderer.h"
#include "platform/engine/ui/Canvas.h"

namespace engine::sdl {
namespace {

constexpr glm::vec4 kBannerFill{0.1f, 0.12f, 0.16f, 0.96f};
constexpr glm::vec4 kBannerEdge{0.95f, 0.7f, 0.2f, 1.0f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.82f};
constexpr glm::vec4 kCardFill{0.15f, 0.18f, 0.24f, 1.0f};
constexpr glm::vec4 kAccent{0.98f, 0.62f, 0.16f, 1.0f};
constexpr glm::vec4 kText{0.95f, 0.96f, 0.98f, 1.0f};
constexpr glm::vec4 kMuted{0.7f, 0.74f, 0.8f, 1.0f};

// Rounds up, so 4.2 reads "5" and the last fraction of a second still reads "1"; "0" appears only
// once the time is up. Negative time is held at zero.
std::string Seconds(float seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))); }

TextStyle Centered(float size) {
    TextStyle style;
    style.size = size;
    style.horizontal = HorizontalAlign::Center;
    style.vertical = VerticalAlign::Middle;
    return style;
}

}  // namespace

// One factor serves both axes, so shapes keep their proportions. At a scale of 1.5 the rectangle
// (100, 20, 320, 50) becomes (150, 30, 480, 75).
UiRect AdPainter::ToWindow(const engine::Rect& canvas, glm::vec2 windowSize) {
    const float scale = engine::Canvas::ScaleFor(windowSize.x, windowSize.y);
    return {canvas.x * scale, canvas.y * scale, canvas.width * scale, canvas.height * scale};
}

// The card comes second so that its dimming also covers the banner. A card in the Closed phase
// draws nothing, even if the view still holds it.
void AdPainter::Paint(UiRenderer& ui, const ads::AdScreenView& view, glm::vec2 windowSize) {
    if (view.banner) PaintBanner(ui, *view.banner, windowSize);
    if (view.card && view.card->phase != ads::AdPhase::Closed) PaintCard(ui, *view.card, windowSize);
}

void AdPainter::PaintBanner(UiRenderer& ui, const ads::BannerView& banner, glm::vec2 windowSize) {
    const UiRect rect = ToWindow(banner.rect, windowSize);
    // An empty rectangle leaves nothing to draw, and the sizes below all derive from its height.
    if (rect.width <= 0 || rect.height <= 0) return;
    ui.Rect(rect, kBannerFill);
    // At least one pixel: a 10 pixel banner would otherwise get a line of half a pixel.
    const float edge = std::max(1.0f, rect.height * 0.05f);
    // The line runs along the side that faces the middle of the screen: the top of a bottom
    // banner, the bottom of one placed elsewhere.
    const float edgeY = banner.position == ads::BannerPosition::Bottom ? rect.y : rect.y + rect.height - edge;
    ui.Rect({rect.x, edgeY, rect.width, edge}, kBannerEdge);
    const float tag = rect.height * 0.6f;
    // For a banner 50 pixels high the tag is 39 by 30, set 10 pixels in from the left and from the
    // top.
    const UiRect tagRect{rect.x + rect.height * 0.2f, rect.y + (rect.height - tag) * 0.5f, tag * 1.3f, tag};
    ui.RoundedRect(tagRect, tag * 0.2f, kBannerEdge);
    ui.Text(tagRect, "AD", Centered(tag * 0.55f), {0.1f, 0.1f, 0.1f, 1.0f});
    const std::string line = banner.network.empty() ? "Sponsored" : "Sponsored by " + banner.network;
    ui.Text(rect, line, Centered(rect.height * 0.38f), kText);
}

void AdPainter::PaintCard(UiRenderer& ui, const ads::CardView& card, glm::vec2 windowSize) {
    ui.Rect({0, 0, windowSize.x, windowSize.y}, kDim);
    const float scale = engine::Canvas::ScaleFor(windowSize.x, windowSize.y);
    // 420 and 250 are half of 840 and 500, which centres the panel. Change each pair together.
    const UiRect panel{windowSize.x * 0.5f - 420 * scale, windowSize.y * 0.5f - 250 * scale, 840 * scale, 500 * scale};
    // Multiplies the fill only, so while the card opens its background is at 60% alpha and the
    // border and text stay at full strength.
    const glm::vec4 opening = card.phase == ads::AdPhase::Opening ? glm::vec4(1, 1, 1, 0.6f) : glm::vec4(1.0f);
    ui.Panel(panel, 18 * scale, kCardFill * opening, kAccent, 3 * scale);
    const bool rewarded = card.kind == ads::AdKind::RewardedVideo;
    const std::string title = rewarded ? "Rewarded video" : "Advertisement";
    ui.Text({panel.x, panel.y + 30 * scale, panel.width, 60 * scale}, title, Centered(44 * scale), kText);
    if (!card.network.empty()) {
        ui.Text({panel.x, panel.y + 95 * scale, panel.width, 40 * scale}, "from " + card.network, Centered(26 * scale), kMuted);
    }
    const glm::vec2 centre{panel.x + panel.width * 0.5f, panel.y + panel.height * 0.62f};
    if (rewarded) {
        // The countdown: seconds left in a ring that empties as the video plays.
        ui.Ring(centre, 70 * scale, 84 * scale, 1.0f, {1, 1, 1, 0.15f});
        // A countdown length of zero gives an empty ring instead of a division by zero. With 3 of
        // 15 seconds left the share is 0.2.
        const float share = card.countdownSeconds > 0 ? std::clamp(card.secondsLeft / card.countdownSeconds, 0.0f, 1.0f) : 0.0f;
        ui.Ring(centre, 70 * scale, 84 * scale, share, kAccent);
        ui.Text({centre.x - 70 * scale, centre.y - 40 * scale, 140 * scale, 80 * scale}, Seconds(card.secondsLeft),
                Centered(60 * scale), kText);
        ui.Text({panel.x, panel.y + panel.height - 60 * scale, panel.width, 40 * scale},
                "Watch to the end for your reward", Centered(24 * scale), kMuted);
    } else {
        UiIcons::Draw(ui, IconKind::Star, {centre.x - 70 * scale, centre.y - 70 * scale, 140 * scale, 140 * scale}, kAccent);
        if (!card.closeOffered) {
            ui.Text({panel.x, panel.y + panel.height - 60 * scale, panel.width, 40 * scale},
                    "You can close this in " + Seconds(card.secondsLeft), Centered(24 * scale), kMuted);
        }
    }
    // Both buttons are drawn last, over the panel and its contents.
    if (card.closeOffered) {
        const UiRect close = ToWindow(card.closeRect, windowSize);
        const float radius = std::min(close.width, close.height) * 0.5f;
        // An inner radius of zero makes the ring a filled disc.
        ui.Ring(close.Centre(), 0.0f, radius, 1.0f, {0.05f, 0.05f, 0.05f, 0.9f});
        ui.Ring(close.Centre(), radius * 0.85f, radius, 1.0f, kText);
        // Measured along each axis, so the cross's tips lie about 0.64 of the radius from the
        // centre, clear of the rim that starts at 0.85.
        const float arm = radius * 0.45f;
        ui.Line(close.Centre() - glm::vec2(arm), close.Centre() + glm::vec2(arm), std::max(2.0f, radius * 0.15f), kText);
        ui.Line(close.Centre() + glm::vec2(-arm, arm), close.Centre() + glm::vec2(arm, -arm), std::max(2.0f, radius * 0.15f),
                kText);
    }
    if (card.skipOffered) {
        const UiRect skip = ToWindow(card.skipRect, windowSize);
        // The border is a fixed 2 pixels, unlike the panel's, which scales with the window.
        ui.Panel(skip, std::min(skip.width, skip.height) * 0.3f, {0.05f, 0.05f, 0.05f, 0.9f}, kText, 2.0f);
        ui.Text(skip, "Skip", Centered(skip.height * 0.5f), kText);
    }
}

}  // namespace engine::sdl
