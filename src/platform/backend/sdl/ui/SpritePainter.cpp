#include "platform/backend/sdl/ui/SpritePainter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/backend/sdl/ui/UiIcons.h"
#include "platform/backend/sdl/ui/UiRenderer.h"
#include "platform/backend/sdl/ui/WeaponIcons.h"

namespace engine::sdl {
namespace {

constexpr int kRankStripesMax = 5;
constexpr float kPanelRadiusShare = 0.12f;

std::optional<int> NumberAfter(const std::string& sprite, const std::string& prefix) {
    if (sprite.size() <= prefix.size() || sprite.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    int value = 0;
    const char* first = sprite.data() + prefix.size();
    const char* last = sprite.data() + sprite.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || value < 0) return std::nullopt;
    return value;
}


// Chevrons for the first ranks, then a star over them.
void Rank(UiRenderer& ui, int rank, const UiRect& rect, const glm::vec4& color) {
    const UiRect box = rect.Fitted(1.0f);
    ui.Ring(box.Centre(), box.width * 0.44f, box.width * 0.5f, 1.0f, color);
    const int stripes = std::clamp(rank % (kRankStripesMax + 1), 1, kRankStripesMax);
    const float thickness = box.height * 0.07f;
    const float top = box.y + box.height * (rank > kRankStripesMax ? 0.5f : 0.3f);
    for (int i = 0; i < stripes && top + static_cast<float>(i) * thickness * 1.8f < box.y + box.height * 0.85f; ++i) {
        const float y = top + static_cast<float>(i) * thickness * 1.8f;
        const glm::vec2 left{box.x + box.width * 0.25f, y};
        const glm::vec2 apex{box.x + box.width * 0.5f, y + box.height * 0.12f};
        const glm::vec2 right{box.x + box.width * 0.75f, y};
        ui.Line(left, apex, thickness, color);
        ui.Line(apex, right, thickness, color);
    }
    if (rank > kRankStripesMax) {
        UiIcons::Draw(ui, IconKind::Star, {box.x + box.width * 0.3f, box.y + box.height * 0.1f, box.width * 0.4f, box.height * 0.35f},
                      color);
    }
}

void Cash(UiRenderer& ui, const UiRect& rect, const glm::vec4& color) {
    const UiRect note = rect.Fitted(2.0f);
    const glm::vec4 green{0.3f * color.r, 0.75f * color.g, 0.35f * color.b, color.a};
    ui.RoundedRect(note, note.height * 0.12f, green);
    ui.RoundedRect({note.x + note.width * 0.06f, note.y + note.height * 0.12f, note.width * 0.88f, note.height * 0.76f},
                   note.height * 0.08f, Shaded(green, 1.25f));
    ui.Ring(note.Centre(), note.height * 0.16f, note.height * 0.28f, 1.0f, Shaded(green, 0.7f));
}

void Hitmarker(UiRenderer& ui, const UiRect& rect, const glm::vec4& color) {
    const UiRect box = rect.Fitted(1.0f);
    const glm::vec2 c = box.Centre();
    const float inner = box.width * 0.15f;
    const float outer = box.width * 0.5f;
    const float thickness = std::max(2.0f, box.width * 0.08f);
    for (const glm::vec2 direction : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        const glm::vec2 d = glm::normalize(direction);
        ui.Line(c + d * inner, c + d * outer, thickness, color);
    }
}

// Red edges that thin out towards the middle: a frame of bands, each fainter than the one outside it.
void Vignette(UiRenderer& ui, const UiRect& rect, const glm::vec4& color) {
    constexpr int kBands = 28;
    const float depth = std::min(rect.width, rect.height) * 0.22f;
    const float band = depth / kBands;
    for (int i = 0; i < kBands; ++i) {
        const float inset = band * static_cast<float>(i);
        const float share = 1.0f - static_cast<float>(i) / kBands;
        const glm::vec4 tint{color.r, color.g, color.b, color.a * share * share};
        const float x0 = rect.x + inset;
        const float y0 = rect.y + inset;
        const float w = rect.width - 2 * inset;
        const float h = rect.height - 2 * inset;
        ui.Rect({x0, y0, w, band}, tint);
        ui.Rect({x0, y0 + h - band, w, band}, tint);
        ui.Rect({x0, y0 + band, band, h - 2 * band}, tint);
        ui.Rect({x0 + w - band, y0 + band, band, h - 2 * band}, tint);
    }
}

// A broad arrowhead pointing the given degrees clockwise from straight up.
void DamageArrow(UiRenderer& ui, int degrees, const UiRect& rect, const glm::vec4& color) {
    const UiRect box = rect.Fitted(1.0f);
    const glm::vec2 c = box.Centre();
    const float radians = glm::radians(static_cast<float>(degrees));
    const glm::vec2 ahead{std::sin(radians), -std::cos(radians)};
    const glm::vec2 side{-ahead.y, ahead.x};
    const float r = box.width * 0.5f;
    const glm::vec2 tip = c + ahead * r;
    const glm::vec2 notch = c - ahead * (r * 0.15f);
    const glm::vec2 left = c - ahead * (r * 0.55f) - side * (r * 0.8f);
    const glm::vec2 right = c - ahead * (r * 0.55f) + side * (r * 0.8f);
    ui.Triangle(tip, left, notch, color);
    ui.Triangle(tip, notch, right, color);
}

}  // namespace

bool SpritePainter::Knows(const std::string& sprite) {
    if (const auto weapon = NumberAfter(sprite, "weapon_")) return *weapon < WeaponIcons::kCount;
    if (NumberAfter(sprite, "rank_") || NumberAfter(sprite, "damage_arrow_")) return true;
    return sprite == "vignette" || sprite == "star" || sprite == "cash" || sprite == "gold" || sprite == "coin" || sprite == "hitmarker" ||
           sprite == "crosshair" || sprite == "lock";
}

void SpritePainter::PlainPanel(UiRenderer& ui, const UiRect& rect, const glm::vec4& color) {
    const float radius = std::min(rect.width, rect.height) * kPanelRadiusShare;
    ui.Panel(rect, radius, color, Shaded(color, 0.6f), std::min(2.0f, radius));
}

void SpritePainter::Paint(UiRenderer& ui, const std::string& sprite, const UiRect& rect, const glm::vec4& color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    if (const auto weapon = NumberAfter(sprite, "weapon_")) {
        if (!WeaponIcons::Draw(ui, *weapon, rect, color)) PlainPanel(ui, rect, color);
        return;
    }
    if (const auto rank = NumberAfter(sprite, "rank_")) return Rank(ui, *rank, rect, color);
    if (sprite == "star") return UiIcons::Draw(ui, IconKind::Star, rect, {color.r, color.g * 0.85f, color.b * 0.2f, color.a});
    if (sprite == "gold" || sprite == "coin") {
        return UiIcons::Draw(ui, IconKind::Coin, rect, {color.r, color.g * 0.8f, color.b * 0.2f, color.a});
    }
    if (sprite == "cash") return Cash(ui, rect, color);
    if (sprite == "hitmarker") return Hitmarker(ui, rect, color);
    if (sprite == "vignette") return Vignette(ui, rect, color);
    if (const auto degrees = NumberAfter(sprite, "damage_arrow_")) return DamageArrow(ui, *degrees, rect, color);
    if (sprite == "crosshair") return UiIcons::Draw(ui, IconKind::Crosshair, rect, color);
    if (sprite == "lock") return UiIcons::Draw(ui, IconKind::Lock, rect, color);
    PlainPanel(ui, rect, color);
}

}  // namespace engine::sdl
