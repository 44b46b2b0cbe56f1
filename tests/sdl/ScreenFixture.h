// One window, mesh library and pair of renderers shared by the screen tests, plus picture helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/sdl/ui/FontAtlas.h"
#include "platform/backend/sdl/window/FrameCapture.h"
#include "platform/backend/sdl/window/GlesWindow.h"
#include "platform/backend/sdl/render/MeshLibrary.h"
#include "platform/backend/sdl/render/SceneRenderer.h"
#include "platform/backend/sdl/ui/UiRenderer.h"

namespace engine::sdl::testing {

class ScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Window-coordinate sizes and a capture of what was drawn, saved as <name>.png for a person to look at.
    static glm::vec2 LogicalSize();
    static CapturedImage CaptureAs(const std::string& name);
    static glm::u8vec4 PixelAt(const CapturedImage& image, glm::vec2 logical);

    static std::string setupError;
    static std::unique_ptr<GlesWindow> window;
    static std::unique_ptr<MeshLibrary> meshes;
    static std::unique_ptr<SceneRenderer> scene;
    static std::unique_ptr<FontAtlas> font;
    static std::unique_ptr<UiRenderer> ui;
};

}  // namespace engine::sdl::testing
