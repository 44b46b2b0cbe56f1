// Creates the shared window and renderers once for all screen tests.
#include "ScreenFixture.h"

namespace engine::sdl::testing {

// Builds one window and its renderers per test suite and shares them through static members. A
// failed creation leaves null pointers rather than stopping the suite; SetUp then fails each test,
// printing setupError, before its body runs. A test draws, captures the frame, then looks up
// pixels by window coordinates.
std::string ScreenTest::setupError;
std::unique_ptr<GlesWindow> ScreenTest::window;
std::unique_ptr<MeshLibrary> ScreenTest::meshes;
std::unique_ptr<SceneRenderer> ScreenTest::scene;
std::unique_ptr<FontAtlas> ScreenTest::font;
std::unique_ptr<UiRenderer> ScreenTest::ui;

void ScreenTest::SetUpTestSuite() {
    if (window) {
        return;
    }
    WindowOptions options;
    options.vsync = false;
    options.title = "Ember Front screen tests";
    window = GlesWindow::Create(options, setupError);
    if (!window) {
        return;
    }
    meshes = std::make_unique<MeshLibrary>();
    scene = SceneRenderer::Create(*meshes);
    font = FontAtlas::Load(FontAtlas::kDefaultFontPath, setupError);
    if (font) {
        ui = UiRenderer::Create(*font);
    }
}

// The renderers need the context, so they go before the window.
void ScreenTest::TearDownTestSuite() {
    ui.reset();
    font.reset();
    scene.reset();
    meshes.reset();
    window.reset();
}

void ScreenTest::SetUp() {
    ASSERT_TRUE(window && scene && ui) << setupError;
}

glm::vec2 ScreenTest::LogicalSize() {
    return glm::vec2(window->WindowSize());
}

CapturedImage ScreenTest::CaptureAs(const std::string& name) {
    CapturedImage image = FrameCapture::Read(window->DefaultViewport());
    EXPECT_TRUE(FrameCapture::WritePng(image, std::string(EMBER_SDL_CAPTURE_DIR) + "/" + name + ".png"));
    // Swapped only after the read, because a swap can leave the back buffer's contents undefined.
    window->Swap();
    return image;
}

glm::u8vec4 ScreenTest::PixelAt(const CapturedImage& image, glm::vec2 logical) {
    // Window coordinates become framebuffer pixels, with the fraction cut off: at a scale of 2,
    // 100.5 gives pixel 201.
    const glm::ivec2 p = glm::ivec2(logical * window->PixelScale());
    return image.At(p.x, p.y);
}

}  // namespace engine::sdl::testing
