// The drawing side of a back end. The scene never touches the GPU: the renderer reads it after the frame.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws the scene's cameras, its canvases, the GUI labels and the overlays of the platform services.
    virtual void RenderFrame(const Scene* scene) = 0;
    // Writes the last drawn frame to a PNG file.
    virtual bool Capture(const std::string& path) = 0;
    // Draws the scene once more off screen at the given size and writes that picture; the window stays
    // as it is. The screen reads as that size while the picture is drawn.
    virtual bool CaptureAt(const Scene* /*scene*/, const std::string& /*path*/, int /*width*/, int /*height*/) { return false; }
    virtual int LastDrawCalls() const { return 0; }
};

// Draws nothing: the headless back end. It remembers what it was asked to capture, and writes nothing.
class NullRenderer final : public Renderer {
public:
    void RenderFrame(const Scene*) override {}
    bool Capture(const std::string& path) override {
        captureRequests.push_back(path);
        return false;
    }
    bool CaptureAt(const Scene*, const std::string& path, int, int) override { return Capture(path); }
    std::vector<std::string> captureRequests;
};

}  // namespace engine
