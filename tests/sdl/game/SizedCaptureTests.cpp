// Z's screenshot is drawn off screen at 1280x800: the file has that size and the level in it, and the
// player's window keeps its own size.
#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "data/ProfileManager.h"
#include "platform/backend/sdl/window/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"

namespace {

// Runs the game in a window of 1024x640, asks the engine for a picture of 1280x800, and checks
// both sides of the result. The window and the engine's screen size must still read 1024x640
// afterwards, and the PNG read back from disk must have the requested size and enough different
// colours to be a real scene.
constexpr int kWindowWidth = 1024, kWindowHeight = 640;
constexpr int kSettleFrames = 60;

TEST(SizedCapture, AScreenshotAt1280x800LeavesTheWindowAsItIs) {
    engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
    ProfileManager::ResetForNewProcess();
    engine::sdl::SdlBackendOptions options;
    options.window.width = kWindowWidth;
    options.window.height = kWindowHeight;
    options.window.vsync = false;
    options.scripted = true;
    std::string error;
    auto backend = engine::sdl::SdlBackend::Create(options, error);
    ASSERT_NE(backend, nullptr) << error;
    // Taken before the backend is moved into the engine, because the local pointer can't be used
    // to reach it after that.
    engine::sdl::SdlBackend& window = *backend;
    CommandLine command;
    command.dataDir = std::string(EMBER_SDL_CAPTURE_DIR) + "/sized-capture-data";
    std::filesystem::create_directories(command.dataDir);
    engine::Engine engine(std::move(backend), engine::EngineOptions{.dataPath = command.dataDir});
    SetUpGame(engine, command);
    ASSERT_TRUE(engine.Scenes().SwitchNow("Game"));
    for (int i = 0; i < kSettleFrames; ++i) engine.Frame();

    const std::string path = std::string(EMBER_SDL_CAPTURE_DIR) + "/sized_capture.png";
    // A picture left by an earlier run would otherwise load below and hide a capture that wrote
    // nothing.
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(path, 1280, 800));
    // The request is followed by one whole frame before the sizes and the file are checked.
    engine.Frame();
    EXPECT_EQ(window.ScreenWidth(), kWindowWidth);
    EXPECT_EQ(window.ScreenHeight(), kWindowHeight);
    EXPECT_EQ(engine::Screen::width(), kWindowWidth) << "the game reads the window's size again after the capture";

    int width = 0, height = 0, channels = 0;
    // Asking for 3 channels fixes the stride at three bytes a pixel, which the index below relies
    // on, whatever the file holds.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no capture at " << path;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 800);
    // The level and its HUD, not a blank picture.
    std::set<int> colours;
    for (int y = 0; y < height; y += 8) {
        for (int x = 0; x < width; x += 8) {
            const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            // Each channel is cut to 16 steps so that slight shading doesn't count as a new
            // colour: (255, 128, 0) becomes 15, 8, 0 and is stored as 3968.
            colours.insert((p[0] / 16) * 256 + (p[1] / 16) * 16 + p[2] / 16);
        }
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 40u);
}

}  // namespace
