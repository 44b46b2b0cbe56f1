// The surface pictures on a real GL context: painted on a worker, or, without threads, sketched for the
// first draw and painted one picture a draw until all are in; each layer of the texture holds its own pattern.
#include <GLES3/gl3.h>

#include <vector>

#include "ScreenFixture.h"
#include "platform/backend/sdl/render/SurfaceTextures.h"

namespace engine::sdl::testing {
namespace {

// Small pictures keep the test quick; every pattern paints at any size.
constexpr int kSize = 16;

// One mip level of one layer of a texture array, read back through a framebuffer.
std::vector<uint8_t> LevelPixels(unsigned texture, int layer, int level, int side) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, texture, level, layer);
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        ADD_FAILURE() << "layer " << layer << " level " << level << " cannot be read back";
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

glm::u8vec4 FirstTexel(unsigned texture, int layer) {
    const std::vector<uint8_t> pixels = LevelPixels(texture, layer, 0, 1);
    return {pixels[0], pixels[1], pixels[2], pixels[3]};
}

glm::u8vec4 FirstTexel(const SurfaceImage& image) {
    return {image.rgba[0], image.rgba[1], image.rgba[2], image.rgba[3]};
}

class SurfaceTexturesTest : public ScreenTest {};

TEST_F(SurfaceTexturesTest, WithoutThreadsTheFirstDrawHasSketchesAndEachLaterDrawPaintsOnePicture) {
    SurfaceTextures surfaces(SurfaceTextures::Painting::DrawSlices, kSize);
    const unsigned sketches = surfaces.ForDrawing();
    ASSERT_NE(sketches, 0u);
    EXPECT_FALSE(surfaces.Painted()) << "the first draw paints nothing";
    for (const int layer : {static_cast<int>(SurfacePattern::Concrete), static_cast<int>(SurfacePattern::Puff)}) {
        EXPECT_EQ(FirstTexel(sketches, layer), FirstTexel(SurfaceTextures::Paint(layer, SurfaceTextures::kSketchSize)))
            << "layer " << layer << " is a coarse painting of itself";
    }

    EXPECT_FALSE(surfaces.WouldWait()) << "without a worker a draw never waits";
    for (int layer = 0; layer < SurfaceTextures::kLayers - 1; ++layer) {
        EXPECT_EQ(surfaces.ForDrawing(), sketches) << "picture " << layer << " of " << SurfaceTextures::kLayers;
    }
    const unsigned painted = surfaces.ForDrawing();
    EXPECT_TRUE(surfaces.Painted());
    EXPECT_NE(painted, sketches);
    EXPECT_EQ(surfaces.ForDrawing(), painted) << "painted once";
    for (const int layer : {static_cast<int>(SurfacePattern::Bricks), static_cast<int>(SurfacePattern::Hole),
                            SurfaceTextures::kCloudLayer}) {
        EXPECT_EQ(FirstTexel(painted, layer), FirstTexel(SurfaceTextures::Paint(layer, kSize))) << "layer " << layer;
    }
}

TEST_F(SurfaceTexturesTest, AWorkerHasEveryPictureReadyForTheFirstDraw) {
    SurfaceTextures surfaces(SurfaceTextures::Painting::Worker, kSize);
    // A caller that must not wait (the menu's first picture) can ask; a draw waits for what is left.
    const unsigned painted = surfaces.ForDrawing();
    EXPECT_FALSE(surfaces.WouldWait()) << "nothing left to wait for once drawn";
    EXPECT_TRUE(surfaces.Painted());
    const int ground = static_cast<int>(SurfacePattern::Ground);
    EXPECT_EQ(FirstTexel(painted, ground), FirstTexel(SurfaceTextures::Paint(ground, kSize)));
    // Each smaller level is the one above averaged down, to the last texel.
    const MipChain chain = SurfaceTextures::PaintWithLevels(ground, kSize);
    ASSERT_EQ(chain.Levels().size(), 5u) << "16, 8, 4, 2 and 1 texels across";
    for (const int level : {1, 4}) {
        const MipChain::Level& expected = chain.Levels()[static_cast<size_t>(level)];
        EXPECT_EQ(LevelPixels(painted, ground, level, expected.width), expected.rgba) << "level " << level;
    }
    // And the level below is made from it: each texel the mean of the four above it.
    const MipChain::Level& upper = chain.Levels()[1];
    const MipChain::Level& lower = chain.Levels()[2];
    for (size_t channel = 0; channel < 4; ++channel) {
        const auto at = [&](int x, int y) { return static_cast<int>(upper.rgba[(static_cast<size_t>(y * upper.width + x)) * 4 + channel]); };
        const int mean = (at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1)) / 4;
        EXPECT_NEAR(static_cast<int>(lower.rgba[channel]), mean, 1) << "channel " << channel;
    }
}

}  // namespace
}  // namespace engine::sdl::testing
