// The 3D pass on a real GL context: sky, lit boxes, draw batching and a mini-map render target.
#include <glm/gtc/matrix_transform.hpp>

#include <GLES3/gl3.h>

#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "ScreenFixture.h"
#include "platform/backend/sdl/render/RenderTarget.h"
#include "platform/engine/render/ModelBuilder.h"
#include "platform/backend/sdl/render/ShadowMap.h"

namespace engine::sdl::testing {
namespace {

// Shading changes brightness, so the tests compare channels with each other instead of expecting
// these exact values. Red's 0.85 against 0.12 and 0.1 leaves room for that.
constexpr glm::vec4 kRed{0.85f, 0.12f, 0.1f, 1.0f};
constexpr glm::vec4 kYellow{0.95f, 0.85f, 0.1f, 1.0f};
constexpr glm::vec4 kBlue{0.1f, 0.25f, 0.95f, 1.0f};
constexpr glm::vec4 kGrass{0.25f, 0.5f, 0.2f, 1.0f};

// The scale applies first and the move second, so position stays in world metres. The box mesh is
// 1 wide, which makes size the full edge lengths and position the centre: a height of 2 at y = 1
// stands on the ground.
DrawInstance Box(glm::vec3 position, glm::vec3 size, glm::vec4 color, SurfacePattern pattern = SurfacePattern::None) {
    return {MeshKind::Box, glm::scale(glm::translate(glm::mat4(1.0f), position), size), color, pattern, 0.0f};
}

// The unit plane grows to 200 by 200 around the origin at y = 0. The y scale stays 1, since a 0
// there would make the matrix singular.
DrawInstance Ground(glm::vec4 color) {
    return {MeshKind::Plane, glm::scale(glm::mat4(1.0f), glm::vec3(200.0f, 1.0f, 200.0f)), color,
            SurfacePattern::Checker, 0.0f};
}

// A street of boxes in front of the camera, the red one filling the middle of the picture.
std::vector<DrawInstance> Street() {
    // Plane, Box, Sphere, Capsule and Cylinder all occur here, and the street test's draw call
    // count depends on those five kinds. Another kind of mesh would raise it.
    return {Ground({0.55f, 0.55f, 0.5f, 1.0f}),
            Box({0.0f, 1.0f, 0.0f}, glm::vec3(2.0f), kRed),
            Box({-4.0f, 1.5f, -3.0f}, {2.0f, 3.0f, 2.0f}, kBlue, SurfacePattern::Stripes),
            Box({4.0f, 1.0f, -2.0f}, glm::vec3(2.0f), kYellow, SurfacePattern::Noise),
            Box({0.0f, 2.5f, -12.0f}, {8.0f, 5.0f, 1.0f}, {0.7f, 0.7f, 0.75f, 1.0f}, SurfacePattern::Grid),
            {MeshKind::Sphere, glm::translate(glm::mat4(1.0f), {-1.8f, 0.5f, 2.5f}), kGrass, SurfacePattern::None, 0.0f},
            {MeshKind::Capsule, glm::translate(glm::mat4(1.0f), {2.2f, 1.0f, 2.0f}), {0.8f, 0.6f, 0.4f, 1.0f},
             SurfacePattern::None, 0.0f},
            {MeshKind::Cylinder, glm::scale(glm::translate(glm::mat4(1.0f), {6.0f, 1.5f, -6.0f}), {1.0f, 3.0f, 1.0f}),
             {0.6f, 0.3f, 0.7f, 1.0f}, SurfacePattern::None, 0.0f}};
}

class SceneRendererTest : public ScreenTest {
protected:
    // Looks slightly down from 7 m away. The middle ray meets the red box's front face, at z = 1,
    // at a height of about 1.14, which is why the centre of the picture can be read as the red
    // box.
    CameraView StreetCamera() const {
        const glm::vec2 size = glm::vec2(window->DrawableSize());
        return CameraView::Perspective({0.0f, 2.0f, 7.0f}, {0.0f, 1.0f, 0.0f}, glm::radians(60.0f), size.x / size.y,
                                       0.1f, 300.0f);
    }

    // Where a point of the world lands on the captured picture.
    glm::vec2 ScreenOf(const CameraView& camera, glm::vec3 world) const {
        // Dividing by w gives -1 to 1 on both axes, and y is turned over because the picture
        // counts from the top: y = 1 lands on row 0 and y = 0 on the middle. The point must lie in
        // front of the camera, and nothing here tells whether something else hides it.
        const glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::vec2((ndc.x * 0.5f + 0.5f) * LogicalSize().x, (0.5f - ndc.y * 0.5f) * LogicalSize().y);
    }

    // A spot of the world that should lie in a shadow, or keep the unshadowed picture's colour.
    struct Spot {
        const char* what;
        glm::vec3 at;
        bool shaded;
    };

    // The world drawn unshadowed, then under the sun's two layers of casters (a map 10 m around the origin).
    std::pair<CapturedImage, CapturedImage> PlainAndShadowed(const CameraView& camera, LightSetup light,
                                                             const std::vector<DrawInstance>& world, const ShadowCasters& casters,
                                                             const std::string& name) {
        // light is a copy, so the shadow settings made below never reach the caller. The caller
        // must pass it with shadows off, or the plain picture would not be plain.
        scene->Render(camera, light, world, window->DefaultViewport());
        CapturedImage plain = CaptureAs(name + "_plain");
        // The 10 m radius and the 1024 map size are repeated in the shadow pass and in the light
        // below, and they have to agree for the lookup to fit the map.
        const glm::mat4 sun = ShadowMap::SunViewProjection({0.0f, 0.0f, 0.0f}, light.direction, 10.0f, 1024);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(scene->RenderShadows(sun, casters, 1024));
        light.shadows = true;
        // Built from the same matrix the casters were drawn with, so a point in the world finds
        // its own place in the map.
        light.shadowMatrix = ShadowMap::TextureMatrix(sun);
        light.shadowRadius = 10.0f;
        scene->Render(camera, light, world, window->DefaultViewport());
        EXPECT_EQ(glGetError(), 0u);
        return {std::move(plain), CaptureAs(name)};
    }

    void ExpectShadeOrLight(const CapturedImage& plain, const CapturedImage& shadowed, const CameraView& camera,
                            std::span<const Spot> spots) const {
        for (const Spot& spot : spots) {
            const glm::u8vec4 before = PixelAt(plain, ScreenOf(camera, spot.at));
            const glm::u8vec4 after = PixelAt(shadowed, ScreenOf(camera, spot.at));
            if (spot.shaded) {
                // The three channels add up to at most 765, and a shaded spot has to lose more
                // than 90 of that. Small differences in rounding or filtering therefore cannot
                // pass for a shadow.
                EXPECT_LT(after.r + after.g + after.b + 90, before.r + before.g + before.b) << spot.what;
                continue;
            }
            // A lit spot is compared channel by channel, so a shift in hue is caught even if the
            // total brightness stays the same.
            for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(before[channel], after[channel], 4) << spot.what;
        }
    }

    // Only the light differs between calls, so two results can be compared directly as the same
    // face under two suns.
    glm::u8vec4 CentreOfRedBox(const LightSetup& light, const std::string& name) {
        const std::vector<DrawInstance> street = Street();
        scene->Render(StreetCamera(), light, street, window->DefaultViewport());
        const CapturedImage image = CaptureAs(name);
        return PixelAt(image, LogicalSize() * 0.5f);
    }
};

TEST_F(SceneRendererTest, StreetUnderTheSkyHasGradientShadingAndManyColours) {
    const std::vector<DrawInstance> street = Street();
    const LightSetup light;
    scene->Render(StreetCamera(), light, street, window->DefaultViewport());
    const CapturedImage image = CaptureAs("scene_street");

    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; y += 7) {
        for (int x = 0; x < image.width; x += 7) {
            const glm::u8vec4 p = image.At(x, y);
            // Packs three channels into one number so the set counts distinct colours: (1, 2, 3)
            // becomes 1 + 512 + 196608 = 197121. Alpha is left out.
            colours.insert(p.r | (p.g << 8) | (p.b << 16));
        }
    }
    EXPECT_GT(colours.size(), 200u);

    // The sky is blue and darker at the top than near the horizon.
    const glm::u8vec4 top = PixelAt(image, {LogicalSize().x * 0.5f, 2.0f});
    // The horizon lies about 38% down the picture, but the grey box at the back reaches up to
    // about 23%. At 22% this reads the last sky just above it; a taller box or a lower sample
    // would read the box instead.
    const glm::u8vec4 lower = PixelAt(image, {LogicalSize().x * 0.5f, LogicalSize().y * 0.22f});
    EXPECT_GT(top.b, top.r + 40);
    EXPECT_LT(top.r + top.g + top.b, lower.r + lower.g + lower.b);
    // Seven meshes of five kinds: the sky plus one instanced draw per kind.
    EXPECT_EQ(scene->LastDrawCalls(), 6);
}

// The low quality's sky is the same gradient drawn at the corners of a dome: without clouds and away from
// the sun it matches the sky worked out per pixel, and it stays behind what the world draws.
TEST_F(SceneRendererTest, TheLowQualitySkyIsTheClearSkyOnADomeBehindTheWorld) {
    const glm::vec2 size = glm::vec2(window->DrawableSize());
    // The camera looks straight at the red box's centre, so the middle of the picture is the box.
    // The box's top edge lies about 39% down and the horizon about 67%.
    const CameraView camera = CameraView::Perspective({0.0f, 2.0f, 0.0f}, {0.0f, 4.0f, -10.0f}, glm::radians(60.0f),
                                                      size.x / size.y, 0.1f, 300.0f);
    const std::vector<DrawInstance> world = {Ground(kGrass), Box({0.0f, 4.0f, -10.0f}, glm::vec3(2.0f), kRed)};
    LightSetup clear;
    // Even a cover of none leaves the densest wisps; a cover below none leaves no cloud at all.
    clear.cloudCover = -1.0f;
    // The sun behind the eye, so neither picture shows its disc.
    clear.direction = glm::normalize(glm::vec3(0.0f, -0.5f, -1.0f));
    // Copied after the clouds and the sun are set, so perVertex is the only difference between the
    // two pictures.
    LightSetup low = clear;
    low.perVertex = true;
    scene->Render(camera, clear, world, window->DefaultViewport());
    const CapturedImage perPixel = CaptureAs("scene_sky_per_pixel");
    scene->Render(camera, low, world, window->DefaultViewport());
    const CapturedImage dome = CaptureAs("scene_sky_dome");
    ASSERT_EQ(perPixel.width, dome.width);

    int worst = 0;
    // Stops at 30% of the height, above the box, so only sky is compared. The box is lit
    // differently in the two ways and would spoil the measure.
    for (float y = 2.0f; y < LogicalSize().y * 0.3f; y += 9.0f) {
        for (float x = 2.0f; x < LogicalSize().x; x += 23.0f) {
            const glm::ivec4 a(PixelAt(perPixel, {x, y})), b(PixelAt(dome, {x, y}));
            // Keeps the largest difference of any one channel over all samples, which gives a
            // single message instead of one per pixel.
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(worst, 10) << "the dome's gradient strays from the sky's";
    const glm::u8vec4 top = PixelAt(dome, {LogicalSize().x * 0.2f, 2.0f});
    // At 20% of the width this is clear of the box, and at 45% of the height it is still above the
    // horizon.
    const glm::u8vec4 lower = PixelAt(dome, {LogicalSize().x * 0.2f, LogicalSize().y * 0.45f});
    EXPECT_GT(top.b, top.r + 40) << "the sky is blue at the top";
    EXPECT_LT(top.r + top.g + top.b, lower.r + lower.g + lower.b) << "and lighter towards the horizon";
    const glm::u8vec4 box = PixelAt(dome, LogicalSize() * glm::vec2(0.5f, 0.5f));
    // Sky has more blue than red, so a dome drawn over the box would turn this comparison round.
    EXPECT_GT(box.r, 2 * box.b) << "the box in front of the sky is not painted over";
}

// Below the horizon, where nothing is drawn, the dome's sky fades to the ground's colour as the per-pixel sky
// does; the part of it that is plain ground colour all over comes from the clear.
TEST_F(SceneRendererTest, TheLowQualitySkyBelowTheHorizonIsTheGroundsColourWhereNothingCoversIt) {
    const glm::vec2 size = glm::vec2(window->DrawableSize());
    // Looking down about 39 degrees with a 60 degree view, even the top edge stays about 9 degrees
    // below the horizon. That is why the loop below may sample the whole height.
    const CameraView camera = CameraView::Perspective({0.0f, 2.0f, 0.0f}, {0.0f, -6.0f, -10.0f}, glm::radians(60.0f),
                                                      size.x / size.y, 0.1f, 300.0f);
    LightSetup clear;
    clear.cloudCover = -1.0f;
    clear.direction = glm::normalize(glm::vec3(0.0f, -0.5f, 1.0f));
    LightSetup low = clear;
    low.perVertex = true;
    // The world is empty, so every pixel comes from the sky or from the clear.
    scene->Render(camera, clear, {}, window->DefaultViewport());
    const CapturedImage perPixel = CaptureAs("scene_below_horizon_per_pixel");
    scene->Render(camera, low, {}, window->DefaultViewport());
    const CapturedImage dome = CaptureAs("scene_below_horizon_dome");
    int worst = 0;
    for (float y = 2.0f; y < LogicalSize().y; y += 11.0f) {
        for (float x = 2.0f; x < LogicalSize().x; x += 29.0f) {
            const glm::ivec4 a(PixelAt(perPixel, {x, y})), b(PixelAt(dome, {x, y}));
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    }
    EXPECT_LE(worst, 10) << "the dome below the horizon strays from the sky's";
    const glm::ivec4 bottom(PixelAt(dome, {LogicalSize().x * 0.5f, LogicalSize().y - 2.0f}));
    // The light's colour runs from 0 to 1 and is brought to whole bytes to match the captured
    // pixel. The allowance of 6 is for the three channels together.
    const glm::ivec3 ground(glm::round(low.groundColor * 255.0f));
    EXPECT_LE(std::abs(bottom.r - ground.r) + std::abs(bottom.g - ground.g) + std::abs(bottom.b - ground.b), 6)
        << "straight down is the ground's colour";
}

TEST_F(SceneRendererTest, BoxFacingTheSunIsBrighterThanInItsOwnShadow) {
    // Light worked out per pixel, and at the faces' corners as the low quality does: the same sun and sky.
    glm::u8vec4 perPixelLit{};
    // The per-pixel round has to come first: it stores the colour that the per-vertex round is
    // compared with.
    for (const bool perVertex : {false, true}) {
        LightSetup front;
        // The light travels towards -Z, away from the camera, and so hits the face the camera
        // sees. Turning z round puts that face on the dark side.
        front.direction = {0.0f, -0.2f, -1.0f};
        front.perVertex = perVertex;
        LightSetup behind = front;
        behind.direction = {0.0f, -0.2f, 1.0f};
        const std::string way = perVertex ? "_per_vertex" : "";

        const glm::u8vec4 lit = CentreOfRedBox(front, "scene_lit_front" + way);
        const glm::u8vec4 shaded = CentreOfRedBox(behind, "scene_lit_behind" + way);
        for (const glm::u8vec4 p : {lit, shaded}) {
            EXPECT_GT(p.r, 2 * p.g) << "the box should read as red" << way;
            EXPECT_GT(p.r, 2 * p.b) << way;
        }
        EXPECT_GT(lit.r, 180) << way;
        EXPECT_GT(lit.r, shaded.r + 80) << way;
        EXPECT_GT(shaded.r, 20) << "ambient light keeps the shadowed face visible" << way;
        if (perVertex) {
            EXPECT_NEAR(lit.r, perPixelLit.r, 30) << "both ways light the face alike";
        } else {
            perPixelLit = lit;
        }
    }
}

TEST_F(SceneRendererTest, ManyInstancesOfOneMeshAreOneDrawCall) {
    std::vector<DrawInstance> crowd;
    for (int i = 0; i < 500; ++i) {
        // Fills 25 columns and 20 rows: box 0 stands at x = -12, z = 0 and box 499 at x = 12, z =
        // -19.
        crowd.push_back(Box({static_cast<float>(i % 25) - 12.0f, 0.5f, -static_cast<float>(i / 25)}, glm::vec3(0.5f),
                            kYellow));
    }
    scene->Render(StreetCamera(), LightSetup{}, crowd, window->DefaultViewport());
    // One draw for the sky and one for all 500 boxes. The empty world after it leaves just the
    // sky's.
    EXPECT_EQ(scene->LastDrawCalls(), 2);
    scene->Render(StreetCamera(), LightSetup{}, {}, window->DefaultViewport());
    EXPECT_EQ(scene->LastDrawCalls(), 1);
    window->Swap();
}

TEST_F(SceneRendererTest, ModelPartsKeepTheirColoursTintedPartsTakeTheInstanceColourOneDrawPerModel) {
    // A two-tone block: a red left half of its own, and a right half the instance tints.
    engine::ModelBuilder builder;
    builder.Box({{-0.5f, 0.0f, 0.0f}}, {1.0f, 1.0f, 1.0f}, {{0.9f, 0.1f, 0.1f, 1.0f}}, 0.05f);
    // The closing true marks this part as tinted; the first part leaves it out and keeps its own
    // red. The two blocks meet at x = 0, so x = -0.5 and x = 0.5 are the middles of the halves.
    builder.Box({{0.5f, 0.0f, 0.0f}}, {1.0f, 1.0f, 1.0f}, {engine::Color::White(), engine::SurfacePattern::None, 0.0f, true}, 0.05f);
    const auto model = builder.Build("two-tone");
    std::vector<DrawInstance> world = {Ground(kGrass)};
    for (int i = 0; i < 3; ++i) {
        DrawInstance block = Box({static_cast<float>(i) * 3.0f - 3.0f, 1.0f, 0.0f}, glm::vec3(1.0f), kBlue);
        // The instance holds a plain pointer, so model has to stay alive until the last render
        // that uses it.
        block.shape = model.get();
        world.push_back(block);
    }
    // Models from earlier may already be counted, so the check below looks at the growth: three
    // instances of one model may add only one.
    const auto modelsBefore = meshes->ModelCount();
    LightSetup light;
    light.direction = {0.0f, -0.3f, -1.0f};
    const CameraView camera = CameraView::Perspective({0.0f, 1.0f, 5.0f}, {0.0f, 1.0f, 0.0f}, glm::radians(60.0f),
                                                      LogicalSize().x / LogicalSize().y, 0.1f, 100.0f);
    scene->Render(camera, light, world, window->DefaultViewport());
    const CapturedImage image = CaptureAs("scene_model_parts");
    // Sky, ground, and one draw for the three blocks.
    EXPECT_EQ(scene->LastDrawCalls(), 3);
    EXPECT_EQ(meshes->ModelCount(), modelsBefore + 1);
    const auto project = [&](glm::vec3 world) { return ScreenOf(camera, world); };
    // Points on the front face of the middle block, which stands at x = 0 with its face at z =
    // 0.5.
    const glm::u8vec4 ownRed = PixelAt(image, project({-0.5f, 1.0f, 0.5f}));
    const glm::u8vec4 tintedBlue = PixelAt(image, project({0.5f, 1.0f, 0.5f}));
    EXPECT_GT(ownRed.r, ownRed.b + 80) << "the untinted half keeps its own red";
    EXPECT_GT(tintedBlue.b, tintedBlue.r + 80) << "the tinted half takes the instance's blue";
}

TEST_F(SceneRendererTest, MiniMapTargetShowsTheWorldFromAboveTheRightWayUp) {
    std::string error;
    const auto map = RenderTarget::Create(256, 256, error);
    ASSERT_TRUE(map) << error;
    // The map shows 50 m across its 256 pixels, so the boxes 15 m out lie well inside its edges.
    constexpr float kHalfExtent = 25.0f;
    constexpr float kOffset = 15.0f;
    const std::vector<DrawInstance> world = {Ground(kGrass), Box({0.0f, 0.5f, 0.0f}, glm::vec3(4.0f), kYellow),
                                             Box({kOffset, 0.5f, 0.0f}, glm::vec3(4.0f), kBlue),
                                             Box({0.0f, 0.5f, -kOffset}, glm::vec3(4.0f), kRed)};
    // North (-Z) at the top of the map, east (+X) on the right.
    const CameraView above =
        CameraView::Orthographic({0.0f, 50.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, kHalfExtent, 1.0f, 1.0f, 100.0f,
                                 {0.0f, 0.0f, -1.0f});
    // The camera looks straight down, where the usual upward Y axis would be parallel to the view,
    // so -Z was given as the up direction. The street is drawn to the window afterwards, and the
    // map must survive that.
    scene->Render(above, LightSetup{}, world, map->Target());
    scene->Render(StreetCamera(), LightSetup{}, Street(), window->DefaultViewport());

    const UiRect where{900.0f, 40.0f, 256.0f, 256.0f};
    ui->Begin(window->DefaultViewport(), LogicalSize());
    // A rendered texture has its first row at the bottom while the UI counts from the top. Without
    // the flipped coordinates the red box would appear at the south.
    ui->Image(where, map->ColorTexture(), glm::vec4(1.0f), UiRenderer::kFlippedUv);
    ui->End();
    const CapturedImage image = CaptureAs("minimap");

    const glm::vec2 centre = where.Centre();
    // Turns metres into map pixels: 15 / 25 * 256 * 0.5 = 76.8 pixels from the centre to each
    // outer box.
    const float step = kOffset / kHalfExtent * where.width * 0.5f;
    const glm::u8vec4 middle = PixelAt(image, centre);
    const glm::u8vec4 east = PixelAt(image, centre + glm::vec2(step, 0.0f));
    const glm::u8vec4 west = PixelAt(image, centre - glm::vec2(step, 0.0f));
    const glm::u8vec4 north = PixelAt(image, centre - glm::vec2(0.0f, step));
    EXPECT_TRUE(middle.r > 150 && middle.g > 130 && middle.b < 90) << "yellow box in the middle";
    EXPECT_TRUE(east.b > east.r + 60 && east.b > east.g + 40) << "blue box to the east, on the right";
    EXPECT_TRUE(north.r > north.g + 60 && north.r > north.b + 60) << "red box to the north, at the top";
    EXPECT_TRUE(west.g > west.r && west.g > west.b) << "only grass to the west";
    // Outside the map the street shows through unchanged.
    const glm::u8vec4 beside = PixelAt(image, {where.x - 20.0f, centre.y});
    EXPECT_FALSE(beside.r > 150 && beside.g > 130 && beside.b < 90);
}

TEST_F(SceneRendererTest, SunShadowDarkensTheGroundBehindATallBoxOnly) {
    // A sun high in front of the camera throws the tower's shadow towards it, across the ground.
    LightSetup light;
    // Shadows run 0.8 m towards the camera for each metre of height. The 3 m tower's front is at z
    // = -0.5, so its shade reaches z = 1.9, and inShadow at 1.2 lies within it. inSun is 2 m to
    // the side of the tower.
    light.direction = glm::normalize(glm::vec3(0.0f, -1.0f, 0.8f));
    const std::vector<DrawInstance> world = {Ground({0.6f, 0.6f, 0.55f, 1.0f}),
                                             Box({0.0f, 1.5f, -1.0f}, {1.0f, 3.0f, 1.0f}, kBlue)};
    const CameraView camera = StreetCamera();
    const auto screenOf = [&](glm::vec3 world) { return ScreenOf(camera, world); };
    const glm::vec3 inShadow{0.0f, 0.0f, 1.2f};
    const glm::vec3 inSun{2.5f, 0.0f, 1.2f};

    scene->Render(camera, light, world, window->DefaultViewport());
    const CapturedImage plain = CaptureAs("scene_without_shadows");
    const glm::mat4 sun = ShadowMap::SunViewProjection({0.0f, 0.0f, 0.0f}, light.direction, 10.0f, 1024);
    // The whole world is passed as still casters, with no moving ones and a signature of 1.
    ASSERT_TRUE(scene->RenderShadows(sun, ShadowCasters{world, {}, 1}, 1024));
    EXPECT_EQ(glGetError(), 0u);
    // Must be read before the next Render: here the count is that of the shadow pass.
    EXPECT_EQ(scene->LastDrawCalls(), 2) << "the ground and the tower, one draw each";
    // Turned on only now, after the plain picture is taken and the map is filled.
    light.shadows = true;
    light.shadowMatrix = ShadowMap::TextureMatrix(sun);
    light.shadowRadius = 10.0f;
    scene->Render(camera, light, world, window->DefaultViewport());
    const CapturedImage shadowed = CaptureAs("scene_with_shadows");

    const glm::u8vec4 before = PixelAt(plain, screenOf(inShadow));
    const glm::u8vec4 after = PixelAt(shadowed, screenOf(inShadow));
    EXPECT_LT(after.r + after.g + after.b + 90, before.r + before.g + before.b) << "the ground behind the tower is in shade";
    const glm::u8vec4 open = PixelAt(plain, screenOf(inSun));
    const glm::u8vec4 stillOpen = PixelAt(shadowed, screenOf(inSun));
    EXPECT_NEAR(open.r + open.g + open.b, stillOpen.r + stillOpen.g + stillOpen.b, 12) << "open ground stays lit";
}

TEST_F(SceneRendererTest, StillShadowsAreKeptWhileMovingOnesFollowTheirCasters) {
    LightSetup light;
    light.direction = glm::normalize(glm::vec3(0.0f, -1.0f, 0.8f));
    const CameraView camera = StreetCamera();
    const auto screenOf = [&](glm::vec3 world) { return ScreenOf(camera, world); };
    // The sun stays put through all the frames, so one matrix serves each shadow pass and each
    // lookup.
    const glm::mat4 sun = ShadowMap::SunViewProjection({0.0f, 0.0f, 0.0f}, light.direction, 10.0f, 1024);
    light.shadows = true;
    light.shadowMatrix = ShadowMap::TextureMatrix(sun);
    light.shadowRadius = 10.0f;
    const DrawInstance ground = Ground({0.6f, 0.6f, 0.55f, 1.0f});
    const DrawInstance tower = Box({-2.0f, 1.5f, -1.0f}, {1.0f, 3.0f, 1.0f}, kBlue);
    const auto brightness = [&](const CapturedImage& image, glm::vec3 at) {
        const glm::u8vec4 p = PixelAt(image, screenOf(at));
        return p.r + p.g + p.b;
    };
    // The still tower's shadow falls at x = -2, the moving box's wherever the box stands.
    const glm::vec3 towerShade{-2.0f, 0.0f, 1.2f};
    const glm::vec3 leftShade{1.0f, 0.0f, 1.2f};
    const glm::vec3 rightShade{3.0f, 0.0f, 1.2f};
    const std::vector<DrawInstance> still = {tower};
    struct Frame {
        // Where the moving box stands; none on a frame without it.
        std::optional<float> boxAt;
        // Stands for the state of the still casters. As long as it stays the same, the still layer
        // is kept; a new value asks for it to be drawn again.
        uint64_t stillSignature;
        bool redrawsStill;
    };
    // In order: a new signature draws the still layer; moving the box alone keeps it; 8 instead of
    // 7 redraws it though the tower is unchanged; losing the box and getting it back both keep it.
    const Frame frames[] = {{1.0f, 7, true}, {3.0f, 7, false}, {3.0f, 8, true}, {std::nullopt, 8, false}, {1.0f, 8, false}};
    CapturedImage last;
    for (const Frame& frame : frames) {
        std::vector<DrawInstance> moving;
        if (frame.boxAt) moving.push_back(Box({*frame.boxAt, 1.5f, -1.0f}, {1.0f, 3.0f, 1.0f}, kRed));
        ASSERT_TRUE(scene->RenderShadows(sun, ShadowCasters{still, moving, frame.stillSignature}, 1024));
        EXPECT_EQ(glGetError(), 0u);
        EXPECT_EQ(scene->LastShadowsRedrewStill(), frame.redrawsStill) << "signature " << frame.stillSignature;
        std::vector<DrawInstance> world = {ground, tower};
        world.insert(world.end(), moving.begin(), moving.end());
        scene->Render(camera, light, world, window->DefaultViewport());
        last = CaptureAs("scene_shadow_layers");
        // The point at z = 3 is past the end of every shadow here, which stop at z = 1.9, so it
        // serves as the open ground to compare with.
        EXPECT_LT(brightness(last, towerShade) + 90, brightness(last, {0.0f, 0.0f, 3.0f})) << "the tower's shade stays";
        if (!frame.boxAt) {
            // With the box gone both spots are open ground. Had the moving layer not been emptied,
            // the spot at x = 3 would still be dark from the frame before.
            EXPECT_NEAR(brightness(last, leftShade), brightness(last, rightShade), 30) << "a box gone leaves no shade behind";
            continue;
        }
        // The box stands at x = 1 or x = 3, so exactly one of the two spots is shaded and the
        // other must be open.
        const glm::vec3 shaded = *frame.boxAt < 2.0f ? leftShade : rightShade;
        const glm::vec3 open = *frame.boxAt < 2.0f ? rightShade : leftShade;
        EXPECT_LT(brightness(last, shaded) + 90, brightness(last, open)) << "the box's shade follows it to x = " << *frame.boxAt;
    }
}

TEST_F(SceneRendererTest, EachThingReadsOnlyTheShadowLayersThatCanReachItAndKeepsItsShadeOrLight) {
    LightSetup light;
    light.direction = glm::normalize(glm::vec3(0.0f, -1.0f, 0.8f));
    const CameraView camera = StreetCamera();
    engine::ModelBuilder builder;
    builder.Box({{0.0f, 0.0f, 0.0f}}, {1.0f, 1.0f, 1.0f}, {{0.9f, 0.1f, 0.1f, 1.0f}}, 0.05f);
    const auto model = builder.Build("far block");
    // Works on a copy and sets the radius of a sphere around the instance. The radii below are
    // half diagonals rounded up: 1 x 3 x 1 gives 1.66, so 1.7, and a 6 m cube 5.196, so 5.2. A
    // radius too small could leave out a layer that does reach the thing.
    const auto sized = [](DrawInstance instance, float radius) {
        instance.worldRadius = radius;
        return instance;
    };
    // The still tower's shade falls towards the camera over the ground and a low crate far from the moving
    // post; the post's own over the ground beside it. The far box and block lie outside the shadows' circle.
    const DrawInstance ground = sized(Ground({0.6f, 0.6f, 0.55f, 1.0f}), 142.0f);
    const DrawInstance tower = sized(Box({-2.0f, 1.5f, -1.0f}, {1.0f, 3.0f, 1.0f}, kBlue), 1.7f);
    const DrawInstance crate = sized(Box({-2.0f, 0.25f, 1.2f}, glm::vec3(0.5f), {0.8f, 0.8f, 0.8f, 1.0f}), 0.45f);
    const DrawInstance post = sized(Box({2.5f, 1.5f, -1.0f}, {1.0f, 3.0f, 1.0f}, kRed), 1.7f);
    DrawInstance farBlock = sized(Box({-5.0f, 3.0f, -40.0f}, glm::vec3(6.0f), kBlue), 5.2f);
    farBlock.shape = model.get();
    const std::vector<DrawInstance> world = {
        ground, tower, crate, post, sized(Box({5.0f, 3.0f, -40.0f}, glm::vec3(6.0f), kYellow, SurfacePattern::Noise), 5.2f),
        farBlock};

    const std::vector<DrawInstance> still = {ground, tower, crate};
    const std::vector<DrawInstance> moving = {post};
    const auto [plain, shadowed] = PlainAndShadowed(camera, light, world, ShadowCasters{still, moving, 1}, "scene_shadow_reads");
    // The first spot is at x = -1.6 to stay beside the crate yet inside the tower's shade, which
    // spans x = -2.5 to -1.5. At the crate's top, 0.5 m up, that shade still reaches z = 1.5.
    const Spot spots[] = {{"the ground in the tower's shade", {-1.6f, 0.0f, 0.6f}, true},
                          {"the crate's top in the tower's shade", {-2.0f, 0.5f, 1.2f}, true},
                          {"the ground in the moving post's shade", {2.5f, 0.0f, 1.2f}, true},
                          {"open ground", {0.4f, 0.0f, 1.2f}, false},
                          {"the far box", {5.0f, 3.0f, -37.0f}, false},
                          {"the far block", {-5.0f, 3.0f, -37.0f}, false}};
    ExpectShadeOrLight(plain, shadowed, camera, spots);
    // Comparing the two pictures would also pass if the far things were missing from both, so
    // their own colours are checked too.
    const glm::u8vec4 yellow = PixelAt(shadowed, ScreenOf(camera, {5.0f, 3.0f, -37.0f}));
    const glm::u8vec4 red = PixelAt(shadowed, ScreenOf(camera, {-5.0f, 3.0f, -37.0f}));
    EXPECT_GT(yellow.g, yellow.b + 60) << "the far box is drawn";
    EXPECT_GT(red.r, red.b + 60) << "the far block is drawn";
}

TEST_F(SceneRendererTest, GroundInTilesKeepsEveryShadeWhateverLayersEachTileReads) {
    LightSetup light;
    light.direction = glm::normalize(glm::vec3(0.0f, -1.0f, 0.8f));
    const CameraView camera = StreetCamera();
    // Ground in 2 m tiles, a still tower and a moving post: their shadows run 2.4 m towards the camera. The
    // tiles under the tower's shade read the still layer, those under the post's the moving one, those in
    // open sun neither, and the tile where a moving crate stands beside the tower both.
    std::vector<DrawInstance> world;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            // Centres run from -9 to 9 in steps of 2, so the 2 m tiles meet edge to edge and cover
            // -10 to 10 on both axes.
            const glm::vec3 at{static_cast<float>(column) * 2.0f - 9.0f, 0.0f, static_cast<float>(row) * 2.0f - 9.0f};
            world.push_back({MeshKind::Plane, glm::scale(glm::translate(glm::mat4(1.0f), at), {2.0f, 1.0f, 2.0f}),
                             {0.6f, 0.6f, 0.55f, 1.0f}, SurfacePattern::Ground, 0.0f});
        }
    }
    const DrawInstance tower = Box({-2.0f, 1.5f, -1.0f}, {1.0f, 3.0f, 1.0f}, kBlue);
    const DrawInstance post = Box({2.5f, 1.5f, -1.0f}, {1.0f, 3.0f, 1.0f}, kRed);
    const DrawInstance crate = Box({-3.6f, 0.4f, -1.0f}, glm::vec3(0.8f), kYellow);
    for (const DrawInstance& standing : {tower, post, crate}) {
        world.push_back(standing);
        // 1.7 covers the 3 m towers' half diagonal of 1.66 and is more than the crate needs, which
        // only makes its reach generous.
        world.back().worldRadius = 1.7f;
    }
    const std::vector<DrawInstance> still = {tower};
    const std::vector<DrawInstance> moving = {post, crate};
    const auto [plain, shadowed] = PlainAndShadowed(camera, light, world, ShadowCasters{still, moving, 1}, "scene_ground_tiles");
    // The crate is 0.8 m high, so its shade runs just 0.64 m, from z = -0.6 to about 0.04. The
    // spot at z = -0.3 is in it, on the tile that the tower also stands on.
    const Spot spots[] = {{"the tower's shade", {-2.0f, 0.0f, 0.8f}, true},
                 {"the post's shade", {2.5f, 0.0f, 0.8f}, true},
                 {"the crate's shade beside the tower's", {-3.6f, 0.0f, -0.3f}, true},
                 {"open ground between them", {0.3f, 0.0f, 0.8f}, false},
                 {"open ground in front", {0.5f, 0.0f, 3.0f}, false}};
    ExpectShadeOrLight(plain, shadowed, camera, spots);
}

TEST_F(SceneRendererTest, AStillPictureKeepsItsColoursWhenItsDepthGoes) {
    std::string error;
    const auto picture = RenderTarget::Create(64, 64, error);
    ASSERT_TRUE(picture) << error;
    scene->Render(StreetCamera(), LightSetup{}, Street(), picture->Target());
    const auto read = [&] {
        std::vector<uint8_t> rgba(64 * 64 * 4);
        // Leaves the picture's framebuffer bound, so the other target is bound only after the
        // first read, and the binding is checked before the second.
        glBindFramebuffer(GL_FRAMEBUFFER, picture->Target().framebuffer);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    };
    const std::vector<uint8_t> drawn = read();
    const auto other = RenderTarget::Create(16, 16, error);
    ASSERT_TRUE(other) << error;
    glBindFramebuffer(GL_FRAMEBUFFER, other->Target().framebuffer);
    picture->LetDepthGo();
    // The second call finds the depth already gone and must change nothing and raise no GL error.
    picture->LetDepthGo();
    // Starts at a value no framebuffer has, so a query that writes nothing cannot pass the check.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(other->Target().framebuffer)) << "what was being drawn into stays bound";
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(read(), drawn) << "the picture is kept";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneRendererTest, RenderTargetRefusesAnEmptySize) {
    std::string error;
    // A width of 0 must give no target and a reason in error, even though the height is valid.
    EXPECT_FALSE(RenderTarget::Create(0, 64, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine::sdl::testing
