// The engine's renderer on GLES 3: reads the scene after the frame's logic and draws its cameras (render
// textures first), the weapon in hand, the canvases, the GUI labels and the ads, then captures on request.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/sdl/input/InputMapper.h"
#include "platform/backend/sdl/render/HeldPicture.h"
#include "platform/backend/sdl/render/RenderTypes.h"
#include "platform/backend/sdl/render/ModelPictureAtlas.h"
#include "platform/backend/sdl/render/WorldDrawList.h"
#include "platform/backend/sdl/window/Viewport.h"
#include "platform/backend/sdl/ui/SpritePainter.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
class Camera;
}

namespace engine::sdl {

class GlesWindow;
class RenderTarget;
class SceneRenderer;
class UiRenderer;

// What the player sees of the frame beyond the scene: the touch stick, the focus, the frame rate.
struct FrameExtras {
    std::optional<TouchStickView> stick;
    const GameObject* focused = nullptr;
    bool showFps = false;
    // When the frame's logic began (the end of the back end's BeginFrame).
    std::chrono::steady_clock::time_point logicStart{};
};

// Where the last frame's time went on the main thread, in milliseconds. Total() is the game's own CPU work;
// gl is the time spent inside GL calls (submission, and whatever the driver waits for there). The swap is in
// neither.
struct FrameTimings {
    double logic = 0;  // input to the end of the GUI pass: services, components, routines
    double cull = 0;   // the 3D part on the CPU: lights, cameras, mesh renderers to sorted draw instances
    double ui = 0;     // canvases, labels and ads into the 2D vertex batch
    double gl = 0;     // scene and 2D draws handed to GL, clears
    double shown = 0;  // the wait for the frame before to be finished and shown: the driver's, not the game's
    double Total() const { return logic + cull + ui; }
};

class SdlRenderer final : public Renderer {
public:
    // Near plane of the weapon-in-hand pass, so a gun held close to the eyes is not clipped.
    static constexpr float kViewModelNear = 0.01f;

    // The window and renderers must outlive this.
    SdlRenderer(GlesWindow& window, SceneRenderer& scene, UiRenderer& ui);
    ~SdlRenderer() override;

    void RenderFrame(const Scene* scene) override;
    bool Capture(const std::string& path) override;
    bool CaptureAt(const Scene* scene, const std::string& path, int width, int height) override;
    int LastDrawCalls() const override { return drawCalls_; }
    // Whether the last frame drew a view of the world straight into the window (not a kept picture of one).
    bool DrewWorldOnScreen() const { return worldOnScreen_; }

    // Set by the back end before each frame.
    FrameExtras& Extras() { return extras_; }
    const FrameTimings& LastTimings() const { return timings_; }
    // World meshes dropped by the main camera's view volume in the last frame.
    int LastCulled() const { return culled_; }

private:
    // Where the screen's passes draw: the window, or an offscreen picture of a sized capture.
    Viewport ScreenViewport() const;
    glm::vec2 ScreenSize() const;
    bool WriteCapture(const Viewport& source, const std::string& path);

    // A render texture keeps two pictures: the screen shows the one finished last frame while this frame's
    // is drawn into the other. Sampling a picture drawn earlier in the same frame would make the driver
    // finish every draw queued before it, stalling the frame; a picture one frame old costs nothing.
    struct Target {
        std::array<std::unique_ptr<RenderTarget>, 2> pictures;
        int shown = -1;    // the picture the screen shows, or -1 before the first is finished
        int drawing = -1;  // the picture drawn this frame, or -1
        uint64_t drawnFrame = 0;
        int width = 0;
        int height = 0;
    };

    LightSetup LightFor(const Scene& scene) const;
    void DrawCamera(const Scene& scene, const Camera& camera, const LightSetup& light, bool first);
    // Builds every program this frame's cameras draw the world with at the quality, and the 2D pass's common
    // ones, before a view is drawn, and then lets the shader compiler go.
    void BuildProgramsAhead() const;
    // The world as the camera sees it into a target.
    // Returns the light the view was drawn in (its flash, its shadows), which the weapon in hand shares.
    // withHand draws the weapon in hand in the same pass, in front of the world.
    LightSetup DrawView(const Scene& scene, const Camera& camera, const LightSetup& light, const Viewport& target, bool first,
                        bool withHand = false);
    // A slow backdrop: its kept picture, drawn anew when due, stretched over the screen. False when no picture
    // can be kept, and the camera is drawn as any other.
    bool DrawHeld(const Scene& scene, const Camera& camera, const LightSetup& light);
    // Whether this frame's screen is a slow backdrop's kept picture: the only screen camera is a slow one.
    bool HeldBackdropAhead() const;
    // The frame before goes on the screen just before this one first draws into the window: the logic, the 2D
    // collection, the culling and any picture drawn for the screen run beside the driver finishing it.
    void ShowFrameBeforeDrawingInto(const Viewport& target);
    void ShowFrameBefore();
    // Draws the weapon in hand over the screen's picture, with a depth clear of its own.
    void DrawViewModel(const Camera& camera, const LightSetup& light);
    // The weapon in hand's view: the camera's, with near and far planes of its own.
    static CameraView ViewModelView(const Camera& camera, const Viewport& target);
    // The sun's view of the world for one frame's shadow map.
    struct SunShadows {
        glm::mat4 sunView{1.0f};
        glm::vec3 focus{0.0f};
        float radius = 0;
        int mapSize = 0;
    };
    // Draws the sun's shadow map of this frame's casters; a frame's world samples the one drawn after the
    // frame before it.
    void DrawShadows(const SunShadows& sun);
    // The size a camera's render texture is drawn at: as it asks, within what the driver allows.
    static glm::ivec2 TargetSizeOf(const Camera& camera);
    RenderTarget* TargetFor(const Camera& camera);
    // Whether a still camera's picture is drawn at its target's size, so it is kept as it is.
    bool StillPictureKept(const Camera& camera) const;
    // The picture a screen camera drawn below full resolution goes into before it is stretched over the
    // screen, or null when the camera draws at full resolution.
    RenderTarget* LoweredTargetFor(const Camera& camera, const Viewport& screen);
    // The size a screen camera's picture is drawn at (the screen's own at full resolution).
    glm::ivec2 LoweredSize(const Camera& camera, const Viewport& screen) const;
    // This frame's pictures become the ones shown next frame.
    void FinishTargets();
    unsigned TextureNamed(const std::string& name) const;
    // The loading window's picture of the compound, painted and uploaded the first time it is shown.
    unsigned CompoundPostcard();
    // Collects the 2D pass (canvases, labels, touch stick, ads, frame rate) without drawing it.
    void PaintOverlays(const Scene* scene);
    // Whether a render texture's picture shows on screen this frame: the 2D pass asked for it, and not only
    // under an opaque panel over the whole screen. A camera whose picture nobody shows (the map while it is
    // folded away, the showroom of a hidden tab) is not drawn.
    bool TargetShown(const std::string& name) const;
    // Runs a block of GL calls and books its time as GL time.
    template <typename Calls>
    void TimeGl(Calls&& calls);

    GlesWindow& window_;
    SceneRenderer& scene_;
    UiRenderer& ui_;
    WorldDrawList drawList_;
    // Pictures of models and the sprites' built art, kept for the run.
    ModelPictureAtlas pictures_;
    SpritePainter sprites_;
    // Kept between frames so the hot path does not allocate.
    std::vector<Camera*> cameras_;
    std::map<std::string, Target> targets_;
    std::unique_ptr<RenderTarget> lowered_;
    HeldPicture held_;
    // Set when the driver would not give the kept picture; such backdrops are then drawn every frame.
    bool heldRefused_ = false;
    // Frames drawn, and the screen cameras of this one.
    uint64_t frame_ = 0;
    int screenCameras_ = 0;
    bool worldOnScreen_ = false;
    unsigned postcardTexture_ = 0;
    // Render textures the 2D pass asked for, with how many screen covers were drawn before each asked.
    struct TargetRequest {
        std::string name;
        int covers = 0;
    };
    std::vector<TargetRequest> requestedTargets_;
    FrameExtras extras_;
    // Set only while a sized capture draws its frame.
    std::optional<Viewport> offscreenScreen_;
    int drawCalls_ = 0;
    // The last whole frame's draw calls, for the frame-rate line.
    int shownDrawCalls_ = 0;
    int culled_ = 0;
    FrameTimings timings_;
    float fpsSmoothed_ = 0;
    // The shadow map the driver drew last, and whether it came out; and the one to draw once this frame's
    // world is handed to the driver.
    struct DrawnShadows {
        SunShadows sun;
        uint64_t frame = 0;
        bool drawn = false;
    };
    std::optional<DrawnShadows> drawnShadows_;
    std::optional<SunShadows> nextShadows_;
};

}  // namespace engine::sdl
