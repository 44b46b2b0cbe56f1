#include "platform/engine/Screen.h"

#include <filesystem>

#include "platform/engine/Engine.h"

namespace engine {

int Screen::width() { return Engine::Get().backend().ScreenWidth(); }
int Screen::height() { return Engine::Get().backend().ScreenHeight(); }
void Screen::SetResolution(int width, int height, bool fullscreen) { Engine::Get().backend().SetResolution(width, height, fullscreen); }
bool Screen::fullScreen() { return Engine::Get().backend().IsFullscreen(); }

bool ScreenCapture::CaptureScreenshot(const std::string& fileName) {
    // A bare file name lands in the data folder, beside the save.
    const std::filesystem::path path(fileName);
    const std::string& folder = Engine::Get().dataPath();
    Engine::Get().RequestCapture(path.is_relative() && !folder.empty() ? (std::filesystem::path(folder) / path).string() : fileName);
    return true;
}

void Application::Quit() { Engine::Get().RequestQuit(); }
bool Application::quitRequested() { return Engine::Get().quitRequested(); }
void Application::OpenURL(const std::string& url) { Engine::Get().backend().OpenURL(url); }
std::string Application::persistentDataPath() { return Engine::Get().dataPath(); }

}  // namespace engine
