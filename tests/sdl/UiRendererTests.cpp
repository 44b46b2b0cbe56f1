// The 2D pass on a real GL context: text lands where it is laid out, fills cover the right part, batching.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ScreenFixture.h"
#include "platform/backend/sdl/render/RenderTarget.h"
#include "platform/backend/sdl/ui/UiIcons.h"
#include "platform/backend/sdl/ui/SpritePainter.h"

namespace engine::sdl::testing {
namespace {

constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class UiRendererTest : public ScreenTest {
protected:
    void BlackScreen() {
        ui->Begin(window->DefaultViewport(), LogicalSize());
        ui->Rect({0.0f, 0.0f, LogicalSize().x, LogicalSize().y}, kBlack);
    }
};

// The box the layout's letters cover, corner to corner.
std::pair<glm::vec2, glm::vec2> InkBounds(const TextLayout& layout) {
    glm::vec2 inkMin{1e9f};
    glm::vec2 inkMax{-1e9f};
    for (const GlyphQuad& glyph : layout.glyphs) {
        inkMin = glm::min(inkMin, glyph.min);
        inkMax = glm::max(inkMax, glyph.max);
    }
    return {inkMin, inkMax};
}

bool IsGreen(glm::u8vec4 p) {
    return p.g > 200 && p.r < 40 && p.b < 40;
}

TEST_F(UiRendererTest, TextChangesOnlyThePixelsOfItsLayout) {
    const UiRect box{100.0f, 100.0f, 600.0f, 120.0f};
    const TextStyle style{40.0f, HorizontalAlign::Left, VerticalAlign::Top, true, 1.0f};
    BlackScreen();
    const TextLayout layout = ui->Text(box, "Ember Front 1234", style, kWhite);
    ui->End();
    const CapturedImage image = CaptureAs("ui_text");

    ASSERT_FALSE(layout.glyphs.empty());
    const auto [inkMin, inkMax] = InkBounds(layout);
    int lit = 0;
    int solid = 0;
    int strays = 0;
    const float scale = window->PixelScale();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            const glm::vec2 at = glm::vec2(x, y) / scale;
            const bool inside = at.x >= inkMin.x - 1 && at.x <= inkMax.x + 1 && at.y >= inkMin.y - 1 &&
                                at.y <= inkMax.y + 1;
            if (p.r > 0) {
                (inside ? lit : strays) += 1;
            }
            solid += p.r >= 250 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 1500);
    EXPECT_EQ(strays, 0);
    // Stems of 40 px glyphs cover whole pixels: the atlas edges must not be smeared.
    EXPECT_GT(solid, 400);
    EXPECT_NEAR(inkMin.x, box.x, 4.0f);
    EXPECT_GE(inkMin.y, box.y);
    EXPECT_LT(inkMax.y, box.y + 60.0f);
}

struct FillCase {
    FillOrigin origin;
    glm::vec2 filledPoint;
    glm::vec2 emptyPoint;
};

TEST_F(UiRendererTest, FillCoversTheRequestedShareFromItsOrigin) {
    const UiRect bar{200.0f, 200.0f, 400.0f, 400.0f};
    // A quarter filled: 100 px from the origin edge are green, the far side stays black.
    const FillCase cases[] = {
        {FillOrigin::Left, {250.0f, 400.0f}, {350.0f, 400.0f}},
        {FillOrigin::Right, {550.0f, 400.0f}, {450.0f, 400.0f}},
        {FillOrigin::Top, {400.0f, 250.0f}, {400.0f, 350.0f}},
        {FillOrigin::Bottom, {400.0f, 550.0f}, {400.0f, 450.0f}},
    };
    for (const FillCase& fill : cases) {
        BlackScreen();
        ui->FilledRect(bar, kGreen, 0.25f, fill.origin);
        ui->End();
        const CapturedImage image = CaptureAs("ui_fill_" + std::to_string(static_cast<int>(fill.origin)));
        EXPECT_TRUE(IsGreen(PixelAt(image, fill.filledPoint))) << "origin " << static_cast<int>(fill.origin);
        EXPECT_FALSE(IsGreen(PixelAt(image, fill.emptyPoint))) << "origin " << static_cast<int>(fill.origin);
    }
}

TEST_F(UiRendererTest, RingFillsClockwiseFromTheTop) {
    const glm::vec2 centre{640.0f, 400.0f};
    BlackScreen();
    ui->Ring(centre, 60.0f, 120.0f, 0.25f, kGreen);
    ui->End();
    const CapturedImage image = CaptureAs("ui_ring");
    EXPECT_TRUE(IsGreen(PixelAt(image, centre + glm::vec2(60.0f, -60.0f))));
    EXPECT_FALSE(IsGreen(PixelAt(image, centre + glm::vec2(-60.0f, -60.0f))));
    EXPECT_FALSE(IsGreen(PixelAt(image, centre + glm::vec2(60.0f, 60.0f))));
    EXPECT_FALSE(IsGreen(PixelAt(image, centre))) << "the hole stays empty";
}

// Small rings and pies are built of fewer segments than big ones, but still fill their circle: the pixels a
// disc covers stay within a pixel's width of its edge, from a dot to a dial.
TEST_F(UiRendererTest, DiscsOfEverySizeCoverTheirCircle) {
    const float scale = window->PixelScale();
    for (const float radius : {4.0f, 12.0f, 40.0f, 150.0f}) {
        SCOPED_TRACE(radius);
        const glm::vec2 centre{400.0f, 400.0f};
        BlackScreen();
        ui->Ring(centre, 0.0f, radius, 1.0f, kGreen);
        ui->End();
        const CapturedImage image = CaptureAs("ui_disc");
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const float distance = glm::length((glm::vec2(x, y) + 0.5f) / scale - centre);
                const bool green = IsGreen(image.At(x, y));
                if (distance < radius - 1.0f && !green) ++inside;
                if (distance > radius + 1.0f && green) ++outside;
            }
        }
        EXPECT_EQ(inside, 0) << "holes within the disc";
        EXPECT_EQ(outside, 0) << "green beyond its edge";
    }
}

TEST_F(UiRendererTest, ShapesOfOneKindShareADrawWhenNothingBetweenOverlapsThem) {
    BlackScreen();
    ui->Panel({50.0f, 50.0f, 300.0f, 120.0f}, 18.0f, {0.2f, 0.25f, 0.3f, 0.9f}, kWhite, 3.0f);
    ui->Text({70.0f, 70.0f, 260.0f, 80.0f}, "PLAY", {36.0f, HorizontalAlign::Center, VerticalAlign::Middle, false, 1.0f},
             kWhite);
    ui->FilledRect({50.0f, 200.0f, 300.0f, 20.0f}, kGreen, 0.6f, FillOrigin::Left);
    ui->NineSlice({400.0f, 50.0f, 300.0f, 120.0f}, ui->PanelTexture(), glm::vec2(UiRenderer::kPanelTextureSize),
                  UiRenderer::kPanelTextureBorder, {20.0f, 20.0f, 20.0f, 20.0f}, {0.9f, 0.5f, 0.1f, 1.0f},
                  ui->PanelUv());
    ui->End();
    const CapturedImage image = CaptureAs("ui_panels");
    EXPECT_EQ(ui->LastDrawCalls(), 4) << "opaque flat, see-through flat, rounded corners, and the glyphs with the "
                                         "sliced panel's corners (one atlas, one program): one draw each";
    // The sliced panel comes from its corner of the atlas: orange inside, nothing of the glyphs around it.
    const glm::u8vec4 inside = PixelAt(image, {550.0f, 110.0f});
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.b, 60);
    EXPECT_LT(PixelAt(image, {550.0f, 185.0f}).r, 10) << "nothing below the panel";
    EXPECT_GT(PixelAt(image, {200.0f, 51.0f}).r, 200) << "the panel's white border along its flat edge";
    EXPECT_LT(PixelAt(image, {51.0f, 51.0f}).r, 60) << "but not outside its rounded corner";

    std::string error;
    const auto other = RenderTarget::Create(8, 8, error);
    ASSERT_TRUE(other) << error;
    BlackScreen();
    ui->Text({70.0f, 70.0f, 260.0f, 80.0f}, "A", {36.0f}, kWhite);
    ui->Image({400.0f, 300.0f, 50.0f, 50.0f}, other->ColorTexture());
    ui->Rect({500.0f, 300.0f, 50.0f, 50.0f}, kGreen);
    ui->Text({70.0f, 170.0f, 260.0f, 80.0f}, "B", {36.0f}, kWhite);
    ui->End();
    EXPECT_EQ(ui->LastDrawCalls(), 3) << "flat, glyphs, the other texture";
}

TEST_F(UiRendererTest, OverlappingShapesOfOtherKindsKeepTheirOrder) {
    constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
    constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
    BlackScreen();
    ui->Rect({100.0f, 100.0f, 100.0f, 100.0f}, kRed);
    ui->RoundedRect({100.0f, 100.0f, 100.0f, 100.0f}, 12.0f, kGreen);
    ui->Rect({150.0f, 150.0f, 100.0f, 100.0f}, kBlue);
    ui->Text({300.0f, 100.0f, 100.0f, 100.0f}, "X", {80.0f}, kWhite);
    ui->End();
    const CapturedImage image = CaptureAs("ui_order");
    const glm::u8vec4 outsideCorner = PixelAt(image, {100.5f, 100.5f});
    EXPECT_TRUE(outsideCorner.r > 200 && outsideCorner.g < 40) << "red shows outside the rounded corner";
    EXPECT_TRUE(IsGreen(PixelAt(image, {130.0f, 185.0f}))) << "green over red";
    const glm::u8vec4 overCorner = PixelAt(image, {195.0f, 195.0f});
    EXPECT_TRUE(overCorner.b > 200 && overCorner.g < 40) << "blue over the green corner";
    EXPECT_EQ(ui->LastDrawCalls(), 4) << "flat, rounded, flat again over it, glyph";
}

// A picture said to be opaque (a camera's, cleared to a solid colour) is drawn without blending: whatever
// its texels' alpha, they replace what is under them. Any other picture blends as its alpha says.
TEST_F(UiRendererTest, APictureSaidToBeOpaqueReplacesWhatIsUnderIt) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const std::array<uint8_t, 4> halfRed{255, 0, 0, 128};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, halfRed.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const std::array<glm::vec2, 4> whole{glm::vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "see-through");
        ui->Begin(window->DefaultViewport(), LogicalSize());
        ui->Rect({0.0f, 0.0f, LogicalSize().x, LogicalSize().y}, kGreen);
        ui->Image({400.0f, 200.0f, 300.0f, 200.0f}, texture, glm::vec4(1.0f), whole, opaque);
        ui->End();
        const glm::u8vec4 pixel = PixelAt(CaptureAs(opaque ? "ui_picture_opaque" : "ui_picture_blended"), {550.0f, 300.0f});
        if (opaque) {
            EXPECT_GT(pixel.r, 240);
            EXPECT_LT(pixel.g, 10) << "the green under an opaque picture must not show";
        } else {
            EXPECT_NEAR(pixel.r, 128, 12);
            EXPECT_NEAR(pixel.g, 127, 12) << "a see-through picture blends with the green under it";
        }
    }
    glDeleteTextures(1, &texture);
}

TEST_F(UiRendererTest, AnOpaqueRectOverTheWholeScreenDropsWhatWasDrawnBeforeIt) {
    struct Case {
        const char* what;
        float alpha;
        float width;
        bool covers;
        int draws;
    };
    const Case cases[] = {
        {"opaque, whole screen", 1.0f, LogicalSize().x, true, 2},
        // The picture and the first text share a draw: both come from the atlas.
        {"see-through", 0.9f, LogicalSize().x, false, 3},
        {"short of the right edge", 1.0f, LogicalSize().x - 1.0f, false, 3},
    };
    for (const Case& cover : cases) {
        ui->Begin(window->DefaultViewport(), LogicalSize());
        ui->Image({0.0f, 0.0f, 100.0f, 100.0f}, ui->PanelTexture());
        ui->Text({100.0f, 100.0f, 300.0f, 80.0f}, "under", {36.0f}, kWhite);
        ui->Rect({0.0f, 0.0f, cover.width, LogicalSize().y}, {0.1f, 0.1f, 0.1f, cover.alpha});
        ui->Text({100.0f, 300.0f, 300.0f, 80.0f}, "over", {36.0f}, kWhite);
        EXPECT_EQ(ui->CoversScreen(), cover.covers) << cover.what;
        ui->End();
        EXPECT_EQ(ui->LastDrawCalls(), cover.draws) << cover.what;
    }
}

// A see-through rect over the whole screen before any other shape is the veil the renderer may lay into the
// picture under the pass; laid by Veil and taken out of the pass, the screen is the same.
TEST_F(UiRendererTest, ALeadingVeilIsLaidByVeilAsThePassWouldDrawIt) {
    constexpr glm::vec4 kVeil{0.9f, 0.2f, 0.1f, 0.45f};
    const UiRect whole{0.0f, 0.0f, LogicalSize().x, LogicalSize().y};
    struct Case {
        const char* what;
        bool shapeBefore;
        float alpha;
        bool veils;
    };
    const Case cases[] = {
        {"first, see-through", false, kVeil.a, true},
        {"after another shape", true, kVeil.a, false},
        {"opaque", false, 1.0f, false},
    };
    for (const Case& veil : cases) {
        ui->Begin(window->DefaultViewport(), LogicalSize());
        if (veil.shapeBefore) ui->Rect({10.0f, 10.0f, 20.0f, 20.0f}, kGreen);
        ui->Rect(whole, {glm::vec3(kVeil), veil.alpha});
        EXPECT_EQ(ui->LeadingVeil().has_value(), veil.veils) << veil.what;
        ui->End();
    }

    const auto screenAfter = [&](bool laidByVeil) {
        GlesWindow::Clear({0.1f, 0.3f, 0.6f, 1.0f}, window->DefaultViewport());
        ui->Begin(window->DefaultViewport(), LogicalSize());
        ui->Rect(whole, kVeil);
        ui->Text({100.0f, 100.0f, 300.0f, 80.0f}, "over", {36.0f}, kWhite);
        if (laidByVeil) {
            ui->Veil(window->DefaultViewport(), *ui->LeadingVeil());
            ui->TakeLeadingVeil();
        }
        EXPECT_FALSE(laidByVeil && ui->LeadingVeil()) << "taken once";
        ui->End();
        return CaptureAs(laidByVeil ? "ui_veil_laid" : "ui_veil_drawn");
    };
    const CapturedImage drawn = screenAfter(false);
    const int drawnCalls = ui->LastDrawCalls();
    const CapturedImage laid = screenAfter(true);
    EXPECT_EQ(ui->LastDrawCalls(), drawnCalls - 1) << "the veil's draw left the pass";
    for (const glm::vec2 at : {glm::vec2{20.0f, 20.0f}, glm::vec2{640.0f, 500.0f}, glm::vec2{120.0f, 125.0f}}) {
        const glm::ivec3 d = glm::abs(glm::ivec3(PixelAt(drawn, at)) - glm::ivec3(PixelAt(laid, at)));
        EXPECT_LE(std::max({d.r, d.g, d.b}), 1) << at.x << "," << at.y;
    }
}

// A picture under the pass (a menu's backdrop) is drawn only where it shows, with the flat panels lying
// straight on it folded in: the screen is the one the picture drawn first and every shape over it would give.
TEST_F(UiRendererTest, AnUnderlayWithThePanelsFoldedInLooksAsThePictureDrawnUnderThePass) {
    std::string error;
    const auto picture = RenderTarget::Create(64, 40, error);
    ASSERT_TRUE(picture) << error;
    ui->Begin(picture->Target(), {64.0f, 40.0f});
    ui->Rect({0.0f, 0.0f, 32.0f, 40.0f}, {0.1f, 0.3f, 0.9f, 1.0f});
    ui->Rect({32.0f, 0.0f, 32.0f, 40.0f}, {0.9f, 0.8f, 0.1f, 1.0f});
    ui->End();

    const auto shapes = [&] {
        ui->NineSlice({100.0f, 100.0f, 500.0f, 300.0f}, ui->PanelTexture(), glm::vec2(UiRenderer::kPanelTextureSize),
                      UiRenderer::kPanelTextureBorder, {14.0f, 14.0f, 14.0f, 14.0f}, {0.1f, 0.1f, 0.15f, 0.8f}, ui->PanelUv());
        // Text under a see-through rect: the rect must stay over the text.
        ui->Text({700.0f, 100.0f, 300.0f, 80.0f}, "under", {48.0f}, kWhite);
        ui->Rect({680.0f, 90.0f, 300.0f, 100.0f}, {0.8f, 0.1f, 0.1f, 0.5f});
        ui->Rect({150.0f, 450.0f, 300.0f, 100.0f}, {0.2f, 0.6f, 0.3f, 1.0f});
        ui->RoundedRect({700.0f, 450.0f, 300.0f, 120.0f}, 18.0f, {0.6f, 0.3f, 0.1f, 1.0f});
        ui->Rect({400.0f, 500.0f, 400.0f, 150.0f}, {0.9f, 0.9f, 0.9f, 0.4f});
        ui->Text({150.0f, 150.0f, 400.0f, 80.0f}, "over", {48.0f}, kWhite);
        // A ring under a see-through rect that covers only part of it: the rect stays over the ring.
        ui->Ring({1100.0f, 300.0f}, 30.0f, 60.0f, 1.0f, kGreen);
        ui->Rect({1080.0f, 200.0f, 150.0f, 120.0f}, {0.1f, 0.1f, 0.8f, 0.5f});
    };
    const UiRect whole{0.0f, 0.0f, LogicalSize().x, LogicalSize().y};
    ui->Begin(window->DefaultViewport(), LogicalSize());
    ui->Image(whole, picture->ColorTexture(), kWhite, UiRenderer::kFlippedUv);
    shapes();
    ui->End();
    const CapturedImage drawn = CaptureAs("ui_underlay_drawn");

    // Whatever the target held before must not show anywhere.
    GlesWindow::Clear({1.0f, 0.0f, 1.0f, 1.0f}, window->DefaultViewport());
    ui->Begin(window->DefaultViewport(), LogicalSize());
    ui->Underlay(picture->ColorTexture());
    shapes();
    ui->End();
    const CapturedImage folded = CaptureAs("ui_underlay_folded");

    // A pass begun as one that folds nothing and given the picture all the same shows it under every shape.
    GlesWindow::Clear({1.0f, 0.0f, 1.0f, 1.0f}, window->DefaultViewport());
    ui->Begin(window->DefaultViewport(), LogicalSize(), false);
    ui->Underlay(picture->ColorTexture());
    shapes();
    ui->End();
    const CapturedImage unfolded = CaptureAs("ui_underlay_unfolded");

    for (const CapturedImage* underlaid : {&folded, &unfolded}) {
        ASSERT_EQ(drawn.width, underlaid->width);
        ASSERT_EQ(drawn.height, underlaid->height);
        int differing = 0;
        glm::ivec2 firstDiffering{-1};
        for (int y = 0; y < drawn.height; ++y) {
            for (int x = 0; x < drawn.width; ++x) {
                const glm::ivec3 d = glm::abs(glm::ivec3(glm::u8vec3(drawn.At(x, y))) - glm::ivec3(glm::u8vec3(underlaid->At(x, y))));
                if (std::max({d.r, d.g, d.b}) <= 2) continue;
                if (differing++ == 0) firstDiffering = {x, y};
            }
        }
        EXPECT_EQ(differing, 0) << (underlaid == &folded ? "folded" : "unfolded") << ", first at " << firstDiffering.x << ","
                                << firstDiffering.y;
    }
}

// The rects folded into the underlay cost no draw of their own, and shapes of one kind that only such a rect
// kept apart are one draw.
TEST_F(UiRendererTest, RectsFoldedIntoTheUnderlayMakeNoDrawsOfTheirOwn) {
    std::string error;
    const auto picture = RenderTarget::Create(16, 16, error);
    ASSERT_TRUE(picture) << error;
    ui->Begin(window->DefaultViewport(), LogicalSize());
    ui->Underlay(picture->ColorTexture());
    ui->Text({50.0f, 50.0f, 200.0f, 60.0f}, "A", {36.0f}, kWhite);
    ui->Rect({300.0f, 50.0f, 400.0f, 300.0f}, {0.1f, 0.1f, 0.2f, 0.8f});
    ui->Text({350.0f, 100.0f, 200.0f, 60.0f}, "B", {36.0f}, kWhite);
    ui->End();
    EXPECT_EQ(ui->LastDrawCalls(), 3) << "the bare picture, the picture under the rect, and both letters in one";
}

// Light letters over a light picture (the HUD's counters over bright cloud) read by their shadow: it darkens
// the pixels around the letters, the letters keep their own colour, and nothing beyond the text's reach changes.
TEST_F(UiRendererTest, AShadowedTextReadsOverItsOwnColour) {
    const UiRect box{100.0f, 100.0f, 500.0f, 60.0f};
    const TextStyle style{40.0f, HorizontalAlign::Left, VerticalAlign::Top, false, 1.0f};
    constexpr glm::vec2 kDrop{2.0f, 2.0f};
    constexpr float kSpread = 2.0f;
    ui->Begin(window->DefaultViewport(), LogicalSize());
    ui->Rect({0.0f, 0.0f, LogicalSize().x, LogicalSize().y}, kWhite);
    ui->TextShadow(box, "KILLS 00 / 03", style, {0.0f, 0.0f, 0.0f, 0.6f}, kDrop, kSpread);
    const TextLayout layout = ui->Text(box, "KILLS 00 / 03", style, kWhite);
    ui->End();
    const CapturedImage image = CaptureAs("ui_text_shadow");

    ASSERT_FALSE(layout.glyphs.empty());
    const auto [inkMin, inkMax] = InkBounds(layout);
    const glm::vec2 reachMin = inkMin - kSpread - 1.0f;
    const glm::vec2 reachMax = inkMax + kDrop + kSpread + 1.0f;
    int shaded = 0;
    int strays = 0;
    const float scale = window->PixelScale();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            if (p.r >= 250) continue;
            const glm::vec2 at = glm::vec2(x, y) / scale;
            const bool within = glm::all(glm::greaterThanEqual(at, reachMin)) && glm::all(glm::lessThanEqual(at, reachMax));
            (within ? shaded : strays) += 1;
        }
    }
    EXPECT_GT(shaded, 1500);
    EXPECT_EQ(strays, 0);
    // The letters are drawn over their shadow: the middle of a stem stays white.
    const GlyphQuad& first = layout.glyphs.front();
    int whiteInFirst = 0;
    for (float y = first.min.y; y < first.max.y; y += 1.0f) {
        for (float x = first.min.x; x < first.max.x; x += 1.0f) whiteInFirst += PixelAt(image, {x, y}).r >= 250 ? 1 : 0;
    }
    EXPECT_GT(whiteInFirst, 20);
}

TEST_F(UiRendererTest, TextIsLaidOutAgainOnlyWhenSomethingItDependsOnChanges) {
    const UiRect box{100.0f, 100.0f, 400.0f, 80.0f};
    const TextStyle style{30.0f};
    struct Case {
        const char* what;
        UiRect rect;
        const char* text;
        float size;
        int layouts;
    };
    const Case cases[] = {
        {"unchanged", box, "Cash 100", 30.0f, 0},
        {"other text", box, "Cash 101", 30.0f, 1},
        {"moved", {box.x + 7.0f, box.y, box.width, box.height}, "Cash 100", 30.0f, 1},
        {"resized", {box.x, box.y, box.width * 0.5f, box.height}, "Cash 100", 30.0f, 1},
        {"other size", box, "Cash 100", 32.0f, 1},
    };
    for (const Case& change : cases) {
        BlackScreen();
        const TextLayout& first = ui->Text(box, "Cash 100", style, kWhite);
        const glm::vec2 firstGlyph = first.glyphs.front().min;
        ui->End();
        BlackScreen();
        TextStyle changed = style;
        changed.size = change.size;
        const TextLayout& second = ui->Text(change.rect, change.text, changed, kWhite);
        EXPECT_EQ(ui->LastTextLayouts(), change.layouts) << change.what;
        if (std::string_view(change.what) == "moved") {
            EXPECT_NEAR(second.glyphs.front().min.x, firstGlyph.x + 7.0f, 1.0f) << "the text follows its rect";
        }
        ui->End();
    }
}

// A HUD-like sheet of every icon and a few text sizes, mainly for a person to look at; each icon must ink
// its own cell and stay inside it.
TEST_F(UiRendererTest, IconsInkTheirOwnCells) {
    const IconKind icons[] = {IconKind::Crosshair, IconKind::Coin, IconKind::Lock, IconKind::Star};
    constexpr float kCell = 110.0f;
    BlackScreen();
    for (size_t i = 0; i < std::size(icons); ++i) {
        UiIcons::Draw(*ui, icons[i], {20.0f + kCell * static_cast<float>(i), 40.0f, kCell - 20.0f, kCell - 20.0f},
                      kWhite);
    }
    const float sizes[] = {14.0f, 20.0f, 32.0f, 48.0f, 72.0f};
    float y = 200.0f;
    for (const float size : sizes) {
        ui->Text({20.0f, y, 1200.0f, size * 1.5f}, "Ammo 30/90  Cash $1,250  \xC3\x89lite", {size}, kWhite);
        y += size * 1.4f;
    }
    ui->End();
    const CapturedImage image = CaptureAs("ui_icons");
    for (size_t i = 0; i < std::size(icons); ++i) {
        const float left = 20.0f + kCell * static_cast<float>(i);
        int inked = 0;
        for (float y = 40.0f; y < 40.0f + kCell - 20.0f; y += 2.0f) {
            for (float x = left; x < left + kCell - 20.0f; x += 2.0f) {
                inked += PixelAt(image, {x, y}).r > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 60) << "icon " << i;
        // The gap between cells stays dark.
        EXPECT_LT(PixelAt(image, {left + kCell - 10.0f, 85.0f}).r, 10) << "icon " << i;
    }
}

// The emblems are built art: each rank badge differs from the next, the cash note is green and twice as
// wide as high, and the hit marker's strokes leave the crosshair's middle clear.
TEST_F(UiRendererTest, EmblemsAreTheirOwnPictures) {
    SpritePainter sprites(nullptr);
    const std::vector<std::string> names{"rank_1", "rank_2", "rank_5", "rank_6", "rank_8", "cash", "hitmarker", "pad_arm_90"};
    constexpr float kCell = 140.0f;
    const auto cell = [&](size_t i) { return UiRect{20.0f + kCell * static_cast<float>(i), 60.0f, kCell - 30.0f, kCell - 30.0f}; };
    BlackScreen();
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(sprites.Knows(names[i])) << names[i];
        sprites.Paint(*ui, names[i], cell(i), kWhite);
    }
    ui->End();
    const CapturedImage image = CaptureAs("ui_emblems");
    std::vector<std::vector<bool>> inks;
    for (size_t i = 0; i < names.size(); ++i) {
        const UiRect r = cell(i);
        std::vector<bool> ink;
        for (float y = r.y; y < r.y + r.height; y += 2.0f) {
            for (float x = r.x; x < r.x + r.width; x += 2.0f) ink.push_back(PixelAt(image, {x, y}).g > 100);
        }
        EXPECT_GT(std::count(ink.begin(), ink.end(), true), 60) << names[i];
        inks.push_back(std::move(ink));
    }
    for (size_t a = 0; a + 1 < 5; ++a) {
        size_t differ = 0;
        for (size_t i = 0; i < inks[a].size(); ++i) differ += inks[a][i] != inks[a + 1][i] ? 1 : 0;
        EXPECT_GT(differ, 30u) << names[a] << " and " << names[a + 1];
    }
    const UiRect note = cell(5);
    const auto middle = PixelAt(image, {note.x + note.width * 0.3f, note.y + note.height * 0.5f});
    EXPECT_GT(middle.g, middle.r + 60) << "the note is green";
    EXPECT_LT(PixelAt(image, {note.x + 4.0f, note.y + 8.0f}).g, 10) << "the note is wider than high, so its box leaves the top dark";
    const UiRect marker = cell(6);
    EXPECT_LT(PixelAt(image, marker.Centre()).g, 10) << "the marker's middle stays clear";
    EXPECT_GT(PixelAt(image, marker.Centre() + glm::vec2(marker.width * 0.3f)).g, 200) << "a stroke runs out to the corner";
    // The pressed arm's arrow is bright, the other arms dim.
    const UiRect pad = cell(7);
    EXPECT_GT(PixelAt(image, pad.Centre() + glm::vec2(pad.width * 0.3f, 0)).g, 200) << "the right arm's arrow";
    const int dim = PixelAt(image, pad.Centre() - glm::vec2(pad.width * 0.3f, 0)).g;
    EXPECT_GT(dim, 40);
    EXPECT_LT(dim, 140) << "the left arm is dimmed";
}

}  // namespace
}  // namespace engine::sdl::testing
