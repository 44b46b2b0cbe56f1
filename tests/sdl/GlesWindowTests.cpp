// The window's sizes and switches, and the explanation it gives when there is no display at all.
#include <cstdlib>

#include "ScreenFixture.h"

namespace engine::sdl::testing {
namespace {

using GlesWindowTest = ScreenTest;

TEST_F(GlesWindowTest, OpensLandscapeWithADrawableAtLeastAsLargeAsTheWindow) {
    const glm::ivec2 size = window->WindowSize();
    EXPECT_EQ(size, glm::ivec2(1280, 800));
    EXPECT_GE(window->DrawableSize().x, size.x);
    EXPECT_GE(window->PixelScale(), 1.0f);
    const Viewport viewport = window->DefaultViewport();
    EXPECT_EQ(viewport.framebuffer, 0u);
    EXPECT_EQ(glm::ivec2(viewport.width, viewport.height), window->DrawableSize());
}

TEST_F(GlesWindowTest, SwitchesVsyncAndFullscreenBothWays) {
    // Software GL under Xvfb cannot change the swap interval; then the window must not claim it did.
    const bool applied = window->SetVsync(true);
    EXPECT_EQ(window->Vsync(), applied);
    window->SetVsync(false);
    EXPECT_FALSE(window->Vsync());

    ASSERT_TRUE(window->ToggleFullscreen());
    EXPECT_TRUE(window->Fullscreen());
    ASSERT_TRUE(window->ToggleFullscreen());
    EXPECT_FALSE(window->Fullscreen());
}

TEST(NoDisplay, CreateExplainsWhatIsMissing) {
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        GTEST_SKIP() << "a display is available; the no-display run covers this";
    }
    std::string error;
    const auto window = GlesWindow::Create(WindowOptions{}, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("No display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::sdl::testing
