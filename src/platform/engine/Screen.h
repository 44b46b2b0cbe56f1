// The screen the game draws on, the application's own switches, and capturing the frame.
#pragma once

#include <string>

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height, bool fullscreen);
    static bool fullScreen();
};

class ScreenCapture {
public:
    // Writes the next drawn frame to a PNG file; false when the back end cannot capture.
    static bool CaptureScreenshot(const std::string& fileName);
    // Draws the next frame once more off screen at this size and writes that; the window is untouched.
    static bool CaptureScreenshot(const std::string& fileName, int width, int height);
};

class Application {
public:
    static void Quit();
    static bool quitRequested();
    static void OpenURL(const std::string& url);
    // Where the game may write files of its own (screenshots); the data folder.
    static std::string persistentDataPath();
};

}  // namespace engine
