/*
 * Static calls that keep no state of their own and forward to the one Engine. Sizes, quitting and
 * capture requests go to the engine itself; window mode and URLs go on to its back end.
 */
#include "platform/engine/Screen.h"

#include <filesystem>

#include "platform/engine/Engine.h"

namespace engine {

int Screen::width() { return Engine::Get().ScreenWidth(); }
int Screen::height() { return Engine::Get().ScreenHeight(); }
void Screen::SetResolution(int width, int height, bool fullscreen) { Engine::Get().backend().SetResolution(width, height, fullscreen); }
bool Screen::fullScreen() { return Engine::Get().backend().IsFullscreen(); }

namespace {

// A bare file name lands in the data folder, beside the save.
std::string InDataFolder(const std::string& fileName) {
    const std::filesystem::path path(fileName);
    const std::string& folder = Engine::Get().dataPath();
    // With the folder "/data", "shots/a.png" becomes "/data/shots/a.png"; an absolute path, or any
    // name while the folder is empty, comes back unchanged.
    return path.is_relative() && !folder.empty() ? (std::filesystem::path(folder) / path).string() : fileName;
}

}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::string& fileName) {
    Engine::Get().RequestCapture(InDataFolder(fileName));
    return true;
}

bool ScreenCapture::CaptureScreenshot(const std::string& fileName, int width, int height) {
    // A zero or negative side is refused here, before the engine is given any request.
    if (width <= 0 || height <= 0) return false;
    Engine::Get().RequestCaptureAt(InDataFolder(fileName), width, height);
    return true;
}

void Application::Quit() { Engine::Get().RequestQuit(); }
bool Application::quitRequested() { return Engine::Get().quitRequested(); }
void Application::OpenURL(const std::string& url) { Engine::Get().backend().OpenURL(url); }
std::string Application::persistentDataPath() { return Engine::Get().dataPath(); }

}  // namespace engine
