/*
 * Draws a weapon picture from a table of plain functions, chosen by slot. Draw checks the slot,
 * builds a Sketch that fits the drawing's proportions into the target rect, and passes it to the
 * chosen function. That function either issues shapes in 0..1 box coordinates through the Sketch
 * or hands the fitted box to UiIcons. The Sketch keeps only a reference to the renderer, so it is
 * made for a single call and not stored.
 */
#include "platform/backend/sdl/ui/WeaponIcons.h"

#include <array>

#include "platform/backend/sdl/ui/UiIcons.h"
#include "platform/backend/sdl/ui/UiRenderer.h"

namespace engine::sdl {
namespace {


// Maps a weapon's drawing, laid out in a box of the given proportions, onto the target.
class Sketch {
public:
    // Fitting happens once here, so later shapes share one box. A 100 by 100 rect with aspect 2
    // gives a box 100 wide and 50 high, starting 25 below the rect's top.
    Sketch(UiRenderer& ui, const UiRect& rect, float aspect, const glm::vec4& color)
        : ui_(ui), box_(rect.Fitted(aspect)), color_(color) {}

    glm::vec2 At(float x, float y) const { return {box_.x + x * box_.width, box_.y + y * box_.height}; }
    void Box(float x, float y, float w, float h, float shade = 1.0f) const {
        ui_.Rect({box_.x + x * box_.width, box_.y + y * box_.height, w * box_.width, h * box_.height}, Shaded(color_, shade));
    }
    // The radius scales with the height alone, so corners stay circular in wide boxes; the width
    // and height of the rect scale with their own axes.
    void Rounded(float x, float y, float w, float h, float radius, float shade = 1.0f) const {
        ui_.RoundedRect({box_.x + x * box_.width, box_.y + y * box_.height, w * box_.width, h * box_.height},
                        radius * box_.height, Shaded(color_, shade));
    }
    void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, float shade = 1.0f) const {
        ui_.Quad(At(a.x, a.y), At(b.x, b.y), At(c.x, c.y), At(d.x, d.y), Shaded(color_, shade));
    }
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, float shade = 1.0f) const {
        ui_.Triangle(At(a.x, a.y), At(b.x, b.y), At(c.x, c.y), Shaded(color_, shade));
    }
    // Thickness is a share of the box height with no pixel minimum, so 0.04 in a box 25 high is
    // one pixel.
    void Line(glm::vec2 a, glm::vec2 b, float thickness, float shade = 1.0f) const {
        ui_.Line(At(a.x, a.y), At(b.x, b.y), thickness * box_.height, Shaded(color_, shade));
    }
    void Ring(glm::vec2 centre, float inner, float outer, float shade = 1.0f) const {
        ui_.Ring(At(centre.x, centre.y), inner * box_.height, outer * box_.height, 1.0f, Shaded(color_, shade));
    }
    // Uses the tint's own red, green and blue instead of the sprite's, but multiplies the alphas
    // so the part fades with the rest of the icon: a sprite alpha of 0.5 and a tint alpha of 1
    // give 0.5.
    void Tinted(const UiRect& part, const glm::vec4& tint) const {
        ui_.Rect({box_.x + part.x * box_.width, box_.y + part.y * box_.height, part.width * box_.width, part.height * box_.height},
                 {tint.r, tint.g, tint.b, color_.a * tint.a});
    }
    const UiRect& Area() const { return box_; }
    const glm::vec4& Color() const { return color_; }
    UiRenderer& Ui() const { return ui_; }

private:
    UiRenderer& ui_;
    UiRect box_;
    glm::vec4 color_;
};

void Fists(const Sketch& s) {
    s.Rounded(0.2f, 0.3f, 0.6f, 0.5f, 0.12f);
    // Fingers start at 0.22, 0.365, 0.51 and 0.655; at 0.13 wide they leave gaps of 0.015. They
    // reach down to 0.4, overlapping the palm that starts at 0.3.
    for (int finger = 0; finger < 4; ++finger) s.Rounded(0.22f + 0.145f * static_cast<float>(finger), 0.18f, 0.13f, 0.22f, 0.05f, 0.85f);
}

void Knife(const Sketch& s) { UiIcons::Draw(s.Ui(), IconKind::Knife, s.Area(), s.Color()); }

void M1911(const Sketch& s) { UiIcons::Draw(s.Ui(), IconKind::Pistol, s.Area(), s.Color()); }

void Shotgun(const Sketch& s) { UiIcons::Draw(s.Ui(), IconKind::Shotgun, s.Area(), s.Color()); }

// A short gun with a drum sight, a curved magazine and two struts for a stock.
void Mp5(const Sketch& s) {
    s.Rounded(0.3f, 0.36f, 0.45f, 0.16f, 0.06f);
    s.Box(0.75f, 0.4f, 0.2f, 0.07f);
    // An inner radius of 0 turns the ring into a filled disc.
    s.Ring({0.36f, 0.32f}, 0.0f, 0.06f, 0.8f);
    s.Line({0.3f, 0.4f}, {0.05f, 0.42f}, 0.04f, 0.8f);
    s.Line({0.3f, 0.48f}, {0.05f, 0.46f}, 0.04f, 0.8f);
    s.Box(0.04f, 0.36f, 0.04f, 0.2f);
    s.Quad({0.36f, 0.52f}, {0.44f, 0.52f}, {0.42f, 0.78f}, {0.33f, 0.78f});
    s.Quad({0.55f, 0.52f}, {0.62f, 0.52f}, {0.7f, 0.86f}, {0.62f, 0.88f}, 0.85f);
}

// Wooden stock and fore-end in a lighter shade, and the long curved magazine.
void Ak47(const Sketch& s) {
    s.Box(0.3f, 0.38f, 0.35f, 0.12f);
    s.Box(0.65f, 0.4f, 0.33f, 0.05f);
    s.Box(0.62f, 0.36f, 0.22f, 0.04f, 0.8f);
    // The fore-end overlaps the barrel between 0.42 and 0.45, so it is issued after it. A shade of
    // 1.15 lightens: a channel of 0.6 becomes 0.69.
    s.Rounded(0.6f, 0.42f, 0.16f, 0.09f, 0.03f, 1.15f);
    s.Quad({0.02f, 0.4f}, {0.3f, 0.38f}, {0.3f, 0.5f}, {0.04f, 0.62f}, 1.15f);
    s.Quad({0.36f, 0.5f}, {0.42f, 0.5f}, {0.4f, 0.72f}, {0.33f, 0.72f});
    s.Quad({0.48f, 0.5f}, {0.56f, 0.5f}, {0.66f, 0.86f}, {0.57f, 0.9f}, 0.85f);
}

// The flat top's rail, the post sight and a straight magazine.
void M4(const Sketch& s) {
    s.Box(0.3f, 0.38f, 0.32f, 0.13f);
    s.Box(0.32f, 0.32f, 0.28f, 0.05f, 0.8f);
    s.Rounded(0.6f, 0.39f, 0.2f, 0.1f, 0.04f);
    s.Box(0.78f, 0.42f, 0.2f, 0.04f);
    s.Triangle({0.76f, 0.39f}, {0.8f, 0.26f}, {0.82f, 0.39f});
    s.Quad({0.04f, 0.36f}, {0.3f, 0.4f}, {0.3f, 0.5f}, {0.06f, 0.6f});
    s.Quad({0.34f, 0.51f}, {0.4f, 0.51f}, {0.38f, 0.72f}, {0.31f, 0.72f});
    s.Quad({0.47f, 0.51f}, {0.55f, 0.51f}, {0.57f, 0.84f}, {0.49f, 0.84f}, 0.85f);
}

void Sniper(const Sketch& s) { UiIcons::Draw(s.Ui(), IconKind::Sniper, s.Area(), s.Color()); }

void Bow(const Sketch& s) { UiIcons::Draw(s.Ui(), IconKind::Bow, s.Area(), s.Color()); }

void Katana(const Sketch& s) {
    s.Rounded(0.0f, 0.4f, 0.25f, 0.2f, 0.08f, 0.6f);
    s.Box(0.25f, 0.2f, 0.03f, 0.6f);
    // The top edge ends at 0.92 and the bottom edge at 1.0, which slants the tip.
    s.Quad({0.28f, 0.38f}, {0.92f, 0.38f}, {1.0f, 0.6f}, {0.28f, 0.6f});
}

// The lever and the ring on top of a grenade whose body starts at `top`.
void Fuse(const Sketch& s, float top) {
    // The block ends at top + 0.02, reaching slightly into the body so no gap shows; for a top of
    // 0.22 it spans 0.08 to 0.24.
    s.Box(0.38f, top - 0.14f, 0.24f, 0.16f, 0.7f);
    s.Line({0.62f, top - 0.1f}, {0.86f, top + 0.15f}, 0.05f, 0.8f);
}

// The ridged grenade: a tall egg cut into rows by its grooves.
void FragGrenade(const Sketch& s) {
    s.Rounded(0.18f, 0.22f, 0.64f, 0.76f, 0.3f);
    for (const float y : {0.42f, 0.6f, 0.78f}) s.Box(0.2f, y, 0.6f, 0.035f, 0.45f);
    s.Box(0.48f, 0.24f, 0.04f, 0.72f, 0.45f);
    Fuse(s, 0.22f);
}

// The round grenade with its grey band.
void SmokeGrenade(const Sketch& s) {
    s.Ring({0.5f, 0.62f}, 0.0f, 0.36f);
    // The disc's radius of 0.36 heights is 0.45 of the width at aspect 0.8, so it spans 0.05 to
    // 0.95 across. The band runs from 0.07 to 0.93 near the middle and stays inside the outline;
    // changing the aspect or radius means checking this again.
    s.Tinted({0.07f, 0.56f, 0.86f, 0.1f}, {0.62f, 0.63f, 0.66f, 1.0f});
    Fuse(s, 0.28f);
}

// The canister with its yellow band.
void FlashGrenade(const Sketch& s) {
    s.Rounded(0.22f, 0.24f, 0.56f, 0.72f, 0.06f);
    s.Tinted({0.22f, 0.34f, 0.56f, 0.12f}, {0.95f, 0.8f, 0.2f, 1.0f});
    Fuse(s, 0.24f);
}

void Shield(const Sketch& s) {
    s.Quad({0, 0}, {1, 0}, {1, 0.55f}, {0, 0.55f});
    // Shares the edge at 0.55 with the quad above, so both must move together or the outline
    // splits.
    s.Triangle({0, 0.55f}, {1, 0.55f}, {0.5f, 1.0f});
    s.Box(0.45f, 0.1f, 0.1f, 0.7f, 0.7f);
}

void Flashlight(const Sketch& s) {
    s.Rounded(0.0f, 0.34f, 0.45f, 0.32f, 0.08f);
    s.Quad({0.45f, 0.34f}, {0.55f, 0.22f}, {0.55f, 0.78f}, {0.45f, 0.66f}, 0.8f);
    // The beam goes straight to the renderer because the Sketch's own quad can only shade the
    // sprite's colour. Its near edge matches the lamp head's far edge, 0.22 to 0.78, and a sprite
    // alpha of 0.5 leaves it at 0.225.
    s.Ui().Quad(s.At(0.55f, 0.22f), s.At(1.0f, 0.0f), s.At(1.0f, 1.0f), s.At(0.55f, 0.78f),
                {1.0f, 0.95f, 0.6f, s.Color().a * 0.45f});
}

// Pairs a function with its box proportions. Entries in the table must follow the slot order, and
// raising kCount without adding an entry would leave a null function pointer that Draw then calls.
struct Drawing {
    void (*draw)(const Sketch&);
    // Width over height of the box the drawing is laid out in.
    float aspect;
};

// Indexed by catalogue slot.
constexpr std::array<Drawing, WeaponIcons::kCount> kDrawings{{
    {Fists, 1.0f}, {Knife, 1.0f}, {M1911, 1.0f}, {Shotgun, 1.0f}, {Mp5, 1.6f}, {Ak47, 2.0f}, {M4, 2.0f}, {Sniper, 1.0f},
    {Bow, 1.0f}, {Katana, 4.0f}, {FragGrenade, 0.8f}, {SmokeGrenade, 0.8f}, {FlashGrenade, 0.8f}, {Shield, 0.8f},
    {Flashlight, 2.5f},
}};

}  // namespace

bool WeaponIcons::Draw(UiRenderer& ui, int slot, const UiRect& rect, const glm::vec4& color) {
    // Must come before the cast below, which would turn a negative slot into a huge index.
    if (slot < 0 || slot >= kCount) return false;
    const Drawing& drawing = kDrawings[static_cast<size_t>(slot)];
    drawing.draw(Sketch(ui, rect, drawing.aspect, color));
    return true;
}

}  // namespace engine::sdl
