/*
 * Turns a sprite name into drawing calls on the UiRenderer. Paint tries the name as a model
 * picture, then as an emblem, then as one of the marks drawn from shapes or icons, and falls back
 * to a plain panel. Emblems are built on first use and kept by name in the painter, while the
 * other marks are drawn anew on each call. Numbers such as a rank or an angle are part of the name
 * itself. Knows answers for the same names without drawing, so the two must be changed together.
 */
#include "platform/backend/sdl/ui/SpritePainter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/backend/sdl/render/ModelPictureAtlas.h"
#include "platform/backend/sdl/ui/EmblemArt.h"
#include "platform/backend/sdl/ui/UiIcons.h"
#include "platform/backend/sdl/ui/UiRenderer.h"

namespace engine::sdl {
namespace {

// Corner radius as a share of the panel's shorter side.
constexpr float kPanelRadiusShare = 0.12f;

// The number that makes up the whole rest of the name: "rank_12" after "rank_" gives 12. A bare
// prefix, trailing characters ("rank_3b"), a negative number or one too large for an int give
// nothing.
std::optional<int> NumberAfter(const std::string& sprite, const std::string& prefix) {
    if (sprite.size() <= prefix.size() || sprite.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    int value = 0;
    const char* first = sprite.data() + prefix.size();
    const char* last = sprite.data() + sprite.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character that is no digit, so end must be checked to refuse a
    // tail.
    if (error != std::errc() || end != last || value < 0) return std::nullopt;
    return value;
}


// Red edges that thin out towards the middle: a frame of bands, each fainter than the one outside it.
void Vignette(UiRenderer& ui, const UiRect& rect, const glm::vec4& color) {
    constexpr int kBands = 28;
    // In a 1920 x 1080 rect the frame reaches 237.6 pixels inwards, in bands about 8.5 wide.
    const float depth = std::min(rect.width, rect.height) * 0.22f;
    const float band = depth / kBands;
    for (int i = 0; i < kBands; ++i) {
        const float inset = band * static_cast<float>(i);
        const float share = 1.0f - static_cast<float>(i) / kBands;
        // Squaring the share makes the fade steep at first: halfway in, at band 14, a quarter of
        // the alpha is left.
        const glm::vec4 tint{color.r, color.g, color.b, color.a * share * share};
        const float x0 = rect.x + inset;
        const float y0 = rect.y + inset;
        const float w = rect.width - 2 * inset;
        const float h = rect.height - 2 * inset;
        ui.Rect({x0, y0, w, band}, tint);
        ui.Rect({x0, y0 + h - band, w, band}, tint);
        // The side strips leave out the rows of the top and bottom ones, or the translucent
        // corners would blend twice and show darker.
        ui.Rect({x0, y0 + band, band, h - 2 * band}, tint);
        ui.Rect({x0 + w - band, y0 + band, band, h - 2 * band}, tint);
    }
}

// A broad arrowhead pointing the given degrees clockwise from straight up.
void DamageArrow(UiRenderer& ui, int degrees, const UiRect& rect, const glm::vec4& color) {
    const UiRect box = rect.Fitted(1.0f);
    const glm::vec2 c = box.Centre();
    const float radians = glm::radians(static_cast<float>(degrees));
    // Screen y grows downwards, hence the minus: 0 degrees gives (0, -1), up, and 90 gives (1, 0),
    // right.
    const glm::vec2 ahead{std::sin(radians), -std::cos(radians)};
    const glm::vec2 side{-ahead.y, ahead.x};
    const float r = box.width * 0.5f;
    const glm::vec2 tip = c + ahead * r;
    const glm::vec2 notch = c - ahead * (r * 0.15f);
    const glm::vec2 left = c - ahead * (r * 0.55f) - side * (r * 0.8f);
    const glm::vec2 right = c - ahead * (r * 0.55f) + side * (r * 0.8f);
    // The notch makes the outline concave, so it is split along the line from tip to notch into
    // two triangles. With r = 50 the tip is 50 ahead of the centre, the notch 7.5 behind it, and
    // the corners 27.5 behind and 40 to each side.
    ui.Triangle(tip, left, notch, color);
    ui.Triangle(tip, notch, right, color);
}

}  // namespace

bool SpritePainter::Knows(const std::string& sprite) const {
    if (ModelPictureAtlas::Stands(sprite)) return true;
    if (NumberAfter(sprite, "rank_") || NumberAfter(sprite, "damage_arrow_") || NumberAfter(sprite, "pad_arm_")) return true;
    return sprite == "vignette" || sprite == "star" || sprite == "cash" || sprite == "gold" || sprite == "coin" || sprite == "hitmarker" ||
           sprite == "crosshair" || sprite == "lock";
}

const VectorArt* SpritePainter::Emblem(const std::string& sprite) {
    // Pointers into the map stay valid as more emblems are added, since unordered_map does not
    // move its elements.
    if (const auto found = emblems_.find(sprite); found != emblems_.end()) return &found->second;
    std::optional<VectorArt> art;
    if (const auto rank = NumberAfter(sprite, "rank_")) art = EmblemArt::RankBadge(*rank);
    else if (sprite == "cash") art = EmblemArt::CashNote();
    else if (sprite == "hitmarker") art = EmblemArt::HitMarker();
    else if (const auto degrees = NumberAfter(sprite, "pad_arm_")) art = EmblemArt::PadArm(*degrees);
    // Nothing is stored for other names, so the map holds only emblems.
    if (!art) return nullptr;
    return &emblems_.emplace(sprite, std::move(*art)).first->second;
}

void SpritePainter::PlainPanel(UiRenderer& ui, const UiRect& rect, const glm::vec4& color) {
    const float radius = std::min(rect.width, rect.height) * kPanelRadiusShare;
    // The last argument never exceeds the radius: below about 16.7 pixels on the shorter side it
    // drops under 2.
    ui.Panel(rect, radius, color, Shaded(color, 0.6f), std::min(2.0f, radius));
}

void SpritePainter::Paint(UiRenderer& ui, const std::string& sprite, const UiRect& rect, const glm::vec4& color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    if (ModelPictureAtlas::Stands(sprite)) {
        const std::optional<SpritePicture> picture = pictures_ ? pictures_->PictureOf(sprite) : std::nullopt;
        // A picture name still gets a panel when there is no atlas or the atlas has no picture to
        // give.
        if (!picture) return PlainPanel(ui, rect, color);
        ui.Image(rect.Fitted(picture->aspect), picture->texture, color, picture->uv);
        return;
    }
    if (const VectorArt* art = Emblem(sprite)) return art->Draw(ui, rect, color);
    // The factors turn a white tint golden while a darker or fainter one still carries through.
    if (sprite == "star") return UiIcons::Draw(ui, IconKind::Star, rect, {color.r, color.g * 0.85f, color.b * 0.2f, color.a});
    if (sprite == "gold" || sprite == "coin") {
        return UiIcons::Draw(ui, IconKind::Coin, rect, {color.r, color.g * 0.8f, color.b * 0.2f, color.a});
    }
    if (sprite == "vignette") return Vignette(ui, rect, color);
    if (const auto degrees = NumberAfter(sprite, "damage_arrow_")) return DamageArrow(ui, *degrees, rect, color);
    if (sprite == "crosshair") return UiIcons::Draw(ui, IconKind::Crosshair, rect, color);
    if (sprite == "lock") return UiIcons::Draw(ui, IconKind::Lock, rect, color);
    PlainPanel(ui, rect, color);
}

}  // namespace engine::sdl
