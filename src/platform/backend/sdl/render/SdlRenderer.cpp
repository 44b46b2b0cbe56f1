#include "platform/backend/sdl/render/SdlRenderer.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <filesystem>

#include "platform/ads/AdService.h"
#include "platform/backend/sdl/ui/AdPainter.h"
#include "platform/backend/sdl/window/FrameCapture.h"
#include "platform/backend/sdl/window/WebPage.h"
#include "platform/backend/sdl/window/GlesWindow.h"
#include "platform/backend/sdl/render/RenderTarget.h"
#include "platform/backend/sdl/render/SceneRenderer.h"
#include "platform/backend/sdl/ui/UiPainter.h"
#include "platform/backend/sdl/ui/UiRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gui.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/backend/sdl/render/PostcardPainter.h"
#include "platform/backend/sdl/render/ShadowMap.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GraphicsQuality.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Postcards.h"

namespace engine::sdl {
namespace {

using Clock = std::chrono::steady_clock;

constexpr glm::vec4 kNoCameraColor{0.06f, 0.07f, 0.09f, 1.0f};
constexpr float kAmbientGroundShare = 0.55f;
constexpr float kViewModelFar = 20.0f;
constexpr float kNoFog = 1e6f;
constexpr float kFpsSmoothing = 0.1f;
constexpr int kLargestTarget = 4096;

// The sun's shadow map at each quality: its texels, and how far around the viewer it reaches in metres.
struct ShadowQuality {
    int mapSize;
    float radius;
};
// Below this a lowered picture would be mush, and near 1 it saves nothing.
constexpr float kSmallestScale = 0.25f;
constexpr float kFullScale = 0.99f;
// A backdrop not drawn yet shows its ambient light with this share of the horizon's colour.
constexpr float kUnpaintedHorizonShare = 0.25f;
constexpr ShadowQuality kMediumShadows{1024, 30.0f};
// How far ahead of the viewer the shadow map's square is centred, and the steps it moves in, as shares of
// its radius; a step stays well inside the band at the map's rim where shadows fade out.
constexpr float kShadowLead = 0.4f;
constexpr float kShadowFocusStep = 0.125f;
constexpr ShadowQuality kHighShadows{2048, 42.0f};

// At low quality the player's view counts everything as this share of its size on the picture when it
// picks a build: soldiers, trees and hills take their lighter builds twice as near, round things their coarse
// meshes, and specks are left out sooner. At their sizes there the lighter builds look the same.
constexpr float kLowDetailScale = 0.5f;

float DetailScaleAt(GraphicsQuality quality) { return quality == GraphicsQuality::Low ? kLowDetailScale : 1.0f; }

std::optional<ShadowQuality> ShadowsAt(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Low: return std::nullopt;
        case GraphicsQuality::Medium: return kMediumShadows;
        case GraphicsQuality::High: return kHighShadows;
    }
    return std::nullopt;
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

glm::vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }

CameraView ViewOf(const Camera& camera, float aspect) {
    return {camera.ViewMatrix(), camera.ProjectionMatrix(aspect), camera.transform().position()};
}

}  // namespace

template <typename Calls>
void SdlRenderer::TimeGl(Calls&& calls) {
    const auto start = Clock::now();
    calls();
    timings_.gl += MillisecondsSince(start);
}

SdlRenderer::SdlRenderer(GlesWindow& window, SceneRenderer& scene, UiRenderer& ui)
    : window_(window), scene_(scene), ui_(ui), pictures_(scene), sprites_(&pictures_) {}

SdlRenderer::~SdlRenderer() {
    if (postcardTexture_ != 0) glDeleteTextures(1, &postcardTexture_);
}

LightSetup SdlRenderer::LightFor(const Scene& scene) const {
    LightSetup light;
    light.time = static_cast<float>(Time::unscaledTime());
    for (const Light* sun : scene.FindObjectsOfType<Light>()) {
        if (!sun->enabled()) continue;
        light.direction = sun->transform().forward();
        light.color = Rgb(sun->color) * sun->intensity;
        light.ambientSky = Rgb(sun->ambient);
        light.ambientGround = Rgb(sun->ambient) * kAmbientGroundShare;
        break;
    }
    for (const Environment* environment : scene.FindObjectsOfType<Environment>()) {
        if (!environment->enabled()) continue;
        light.skyTop = Rgb(environment->skyTop);
        light.skyHorizon = Rgb(environment->skyHorizon);
        light.fogStart = environment->fogStart;
        light.fogEnd = environment->fogEnd;
        light.groundColor = Rgb(environment->fogColor);
        light.cloudCover = environment->cloudCover;
        break;
    }
    return light;
}

glm::ivec2 SdlRenderer::TargetSizeOf(const Camera& camera) {
    return {std::clamp(camera.targetWidth, 1, kLargestTarget), std::clamp(camera.targetHeight, 1, kLargestTarget)};
}

RenderTarget* SdlRenderer::TargetFor(const Camera& camera) {
    const glm::ivec2 size = TargetSizeOf(camera);
    const int width = size.x;
    const int height = size.y;
    Target& slot = targets_[camera.targetTexture];
    if (slot.width != width || slot.height != height) {
        slot = Target{};
        slot.width = width;
        slot.height = height;
    }
    if (slot.drawing < 0) slot.drawing = slot.shown == 0 ? 1 : 0;
    std::unique_ptr<RenderTarget>& picture = slot.pictures[static_cast<size_t>(slot.drawing)];
    if (!picture) {
        std::string error;
        picture = RenderTarget::Create(width, height, error);
        if (!picture) Log::Warning("Render texture '" + camera.targetTexture + "' is not available: " + error);
    }
    return picture.get();
}

glm::ivec2 SdlRenderer::LoweredSize(const Camera& camera, const Viewport& screen) const {
    // Every quality draws the player's view at the screen's own resolution: stretching a smaller picture
    // over the screen costs a software rasteriser as much as the low quality's cheap pixels it saves.
    const float scale = std::clamp(camera.renderScale, kSmallestScale, 1.0f);
    if (scale > kFullScale) return {screen.width, screen.height};
    return {std::max(1, static_cast<int>(static_cast<float>(screen.width) * scale)),
            std::max(1, static_cast<int>(static_cast<float>(screen.height) * scale))};
}

RenderTarget* SdlRenderer::LoweredTargetFor(const Camera& camera, const Viewport& screen) {
    const glm::ivec2 size = LoweredSize(camera, screen);
    if (size == glm::ivec2(screen.width, screen.height)) return nullptr;
    if (!lowered_ || lowered_->Width() != size.x || lowered_->Height() != size.y) {
        std::string error;
        lowered_ = RenderTarget::Create(size.x, size.y, error);
        if (!lowered_) Log::Warning("Drawing at full resolution: " + error);
    }
    return lowered_.get();
}

bool SdlRenderer::StillPictureKept(const Camera& camera) const {
    const auto found = targets_.find(camera.targetTexture);
    if (found == targets_.end()) return false;
    const Target& slot = found->second;
    return slot.shown >= 0 && glm::ivec2(slot.width, slot.height) == TargetSizeOf(camera);
}

void SdlRenderer::FinishTargets() {
    for (auto& [name, slot] : targets_) {
        if (slot.drawing >= 0 && slot.pictures[static_cast<size_t>(slot.drawing)]) slot.shown = slot.drawing;
        slot.drawing = -1;
    }
}

unsigned SdlRenderer::TextureNamed(const std::string& name) const {
    const auto found = targets_.find(name);
    if (found == targets_.end()) return 0;
    const Target& slot = found->second;
    // Before any picture is finished, the one being drawn is the only one there is.
    const int picture = slot.shown >= 0 ? slot.shown : slot.drawing;
    if (picture < 0 || !slot.pictures[static_cast<size_t>(picture)]) return 0;
    return slot.pictures[static_cast<size_t>(picture)]->ColorTexture();
}

unsigned SdlRenderer::CompoundPostcard() {
    if (postcardTexture_ != 0) return postcardTexture_;
    const Postcard card = PostcardPainter::PaintCompound();
    // The UI shows named pictures bottom row first, as GL keeps render targets.
    std::vector<uint8_t> rows(card.rgba.size());
    const size_t stride = static_cast<size_t>(card.width) * 4;
    for (int y = 0; y < card.height; ++y) {
        std::copy_n(&card.rgba[static_cast<size_t>(y) * stride], stride, &rows[static_cast<size_t>(card.height - 1 - y) * stride]);
    }
    TimeGl([&] {
        glGenTextures(1, &postcardTexture_);
        glBindTexture(GL_TEXTURE_2D, postcardTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, card.width, card.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    });
    return postcardTexture_;
}

// A software driver's shader compiler loads several megabytes of tables for the first program it builds and
// keeps them until it is let go. Built one by one as a scene first draws with them, programs kept the tables
// loaded under everything those first draws add (the driver's compiled code above all), which set the level's
// peak memory. Built together before the first view of the world is drawn, the tables go before any of that
// comes.
void SdlRenderer::BuildProgramsAhead() const {
    const GraphicsQuality quality = GraphicsSettings::Quality();
    const bool shadows = ShadowsAt(quality) && std::any_of(cameras_.begin(), cameras_.end(), [](const Camera* camera) {
        return camera->shadows && !camera->orthographic && camera->targetTexture.empty();
    });
    bool built = scene_.BuildPrograms(quality == GraphicsQuality::Low, shadows);
    built |= ui_.BuildCommonPrograms();
    if (built) glReleaseShaderCompiler();
}

void SdlRenderer::DrawCamera(const Scene& scene, const Camera& camera, const LightSetup& sceneLight, bool first) {
    const Viewport screen = ScreenViewport();
    if (!camera.targetTexture.empty()) {
        RenderTarget* const texture = TargetFor(camera);
        if (!texture) return;
        DrawView(scene, camera, sceneLight, texture->Target(), true);
        // A still picture is never drawn again (a new size gets a new target): its depth buffer can go.
        if (camera.stillPicture) texture->LetDepthGo();
        return;
    }
    if (first && HeldBackdropAhead() && DrawHeld(scene, camera, sceneLight)) return;
    worldOnScreen_ = true;
    RenderTarget* const lowered = first ? LoweredTargetFor(camera, screen) : nullptr;
    const bool eyes = camera.gameObject().CompareTag("MainCamera");
    // The player's own view at full resolution draws the weapon in hand with the world, in front of it.
    const bool handWithWorld = eyes && first && !lowered;
    const LightSetup viewLight = DrawView(scene, camera, sceneLight, lowered ? lowered->Target() : screen, first, handWithWorld);
    if (lowered) {
        ShowFrameBeforeDrawingInto(screen);
        TimeGl([&] { lowered->BlitTo(screen); });
        ++drawCalls_;
    }
    if (eyes) {
        culled_ = drawList_.Culled();
        if (!handWithWorld) DrawViewModel(camera, viewLight);
    }
}

void SdlRenderer::DrawShadows(const SunShadows& sun) {
    bool drawn = false;
    TimeGl([&] { drawn = scene_.RenderShadows(sun.sunView, drawList_.Casters(), sun.mapSize); });
    timings_.gl -= scene_.LastSortMilliseconds();
    drawCalls_ += scene_.LastDrawCalls();
    drawnShadows_ = DrawnShadows{sun, frame_, drawn};
}

bool SdlRenderer::HeldBackdropAhead() const {
    if (screenCameras_ != 1 || heldRefused_) return false;
    const auto screen = std::find_if(cameras_.begin(), cameras_.end(), [](const Camera* camera) { return camera->targetTexture.empty(); });
    return screen != cameras_.end() && (*screen)->framesPerPicture > 1;
}

bool SdlRenderer::DrawHeld(const Scene& scene, const Camera& camera, const LightSetup& light) {
    const Viewport screen = ScreenViewport();
    const glm::ivec2 size = LoweredSize(camera, screen);
    const std::optional<glm::vec4> veil = ui_.LeadingVeil();
    if (!held_.Picture() && scene_.SurfacesPending()) {
        // The first menu picture does not wait for the world's surfaces (nor the world's shaders): the
        // backdrop shows its usual tone, the shade of the ground at dusk, until they are there.
        glm::vec3 tone = glm::mix(light.ambientSky, light.skyHorizon, kUnpaintedHorizonShare);
        // The veil goes into that tone: one clear of the screen instead of a clear and a blend over all of it.
        if (veil) {
            tone = glm::mix(tone, glm::vec3(*veil), veil->a);
            ui_.TakeLeadingVeil();
        }
        ShowFrameBeforeDrawingInto(screen);
        TimeGl([&] { GlesWindow::Clear(glm::vec4(tone, 1.0f), screen); });
        return true;
    }
    // Under an open window (settings, exit) the backdrop holds still: it is dimmed and nobody watches it.
    if (held_.Due(camera, size, veil, frame_, ModalWindow::AnyOpen(scene))) {
        std::string error;
        RenderTarget* const canvas = held_.Canvas(size, camera.smoothEdges, error);
        if (!canvas) {
            Log::Warning("Drawing the backdrop every frame: " + error);
            heldRefused_ = true;
            return false;
        }
        DrawView(scene, camera, light, held_.DrawTarget(), true);
        TimeGl([&] { held_.Resolve(); });
        if (veil) TimeGl([&] { ui_.Veil(canvas->Target(), *veil); });
        held_.Drawn(camera, veil, frame_);
        culled_ = drawList_.Culled();
    }
    // The veil is in the picture already. The 2D pass stretches the picture over the screen as its first
    // layer, only where none of its opaque panels hides it and with the flat panels on it folded in.
    if (veil) ui_.TakeLeadingVeil();
    ui_.Underlay(held_.Picture()->ColorTexture());
    return true;
}

LightSetup SdlRenderer::DrawView(const Scene& scene, const Camera& camera, const LightSetup& sceneLight, const Viewport& target,
                           bool first, bool withHand) {
    BuildProgramsAhead();
    // first: the view is a picture of its own (a render texture, the first screen camera); else it is drawn
    // over the picture of the camera before it.
    LightSetup light = sceneLight;
    light.perVertex = GraphicsSettings::Quality() == GraphicsQuality::Low;
    if (!camera.clearToSky) {
        light.skyTop = light.skyHorizon = light.groundColor = Rgb(camera.backgroundColor);
    }
    // A map seen from high above would drown in fog.
    if (camera.orthographic) {
        light.fogStart = light.fogEnd = kNoFog;
        light.plainSurfaces = true;
    }
    const float aspect = static_cast<float>(target.width) / static_cast<float>(std::max(target.height, 1));
    const CameraView view = ViewOf(camera, aspect);
    // Only the player's own view of the world gets the sun's shadows; maps and pictures do without.
    const std::optional<ShadowQuality> shadows = ShadowsAt(GraphicsSettings::Quality());
    const bool shadowed = shadows && camera.shadows && first && !camera.orthographic && camera.targetTexture.empty();
    glm::mat4 sunView(1.0f);
    glm::vec3 focus = view.position;
    if (shadowed) {
        // The map's square sits ahead of the viewer, where most of what the player sees is. It moves in
        // steps of a few metres, so the still casters' layer is drawn again only now and then.
        glm::vec3 ahead = camera.transform().forward();
        ahead.y = 0;
        if (glm::length(ahead) > 0) focus += glm::normalize(ahead) * (shadows->radius * kShadowLead);
        const float step = shadows->radius * kShadowFocusStep;
        focus = glm::floor(focus / step + 0.5f) * step;
        focus.y = 0;
        sunView = ShadowMap::SunViewProjection(focus, light.direction, shadows->radius, shadows->mapSize);
    }
    // On the shadow map, a caster's size is counted in texels.
    const PictureScale sunScale{shadowed ? static_cast<float>(shadows->mapSize) / (2.0f * shadows->radius) : 0.0f, true};
    PictureScale scale = PictureScale::Of(view.projection, target.height, camera.orthographic);
    // Only views of the world on the screen are made lighter: a picture for a menu (a showroom's weapon
    // close up) or a map keeps every size.
    if (camera.targetTexture.empty() && !camera.orthographic) scale.pixelsPerMetre *= DetailScaleAt(GraphicsSettings::Quality());
    drawList_.Collect(scene, view.projection * view.view, view.position, shadowed ? &sunView : nullptr, scale, sunScale,
                      camera.stillPicture ? WorldDrawList::Movers::LeftOut : WorldDrawList::Movers::Included);
    const WorldDrawList::PointLight& flash = drawList_.Light();
    light.flashPosition = flash.position;
    light.flashColor = flash.color;
    light.flashRadius = flash.radius;
    if (shadowed) {
        // A world that samples a shadow map drawn in its own frame waits for the driver to finish the map
        // first. So the world samples the map drawn at the end of the frame before, one frame behind the
        // casters, and this frame's map is drawn after the world. Only a first frame (or a new map size)
        // draws its map at once.
        const SunShadows sun{sunView, focus, shadows->radius, shadows->mapSize};
        const bool fromLastFrame = drawnShadows_ && drawnShadows_->frame + 1 == frame_ && drawnShadows_->sun.mapSize == sun.mapSize;
        if (!fromLastFrame) DrawShadows(sun);
        light.shadows = drawnShadows_->drawn;
        light.shadowMatrix = ShadowMap::TextureMatrix(drawnShadows_->sun.sunView);
        light.shadowFocus = drawnShadows_->sun.focus;
        light.shadowRadius = drawnShadows_->sun.radius;
        if (fromLastFrame) nextShadows_ = sun;
    }
    const InFrontLayer hand{ViewModelView(camera, target), drawList_.ViewModel()};
    ShowFrameBeforeDrawingInto(target);
    TimeGl([&] {
        if (first) {
            scene_.Render(view, light, drawList_.World(), target, withHand && !hand.instances.empty() ? &hand : nullptr);
        } else {
            scene_.RenderOver(view, light, drawList_.World(), target);
        }
    });
    // Sorting the instances into batches is the game's CPU work, not GL's.
    timings_.gl -= scene_.LastSortMilliseconds();
    drawCalls_ += scene_.LastDrawCalls();
    return light;
}

CameraView SdlRenderer::ViewModelView(const Camera& camera, const Viewport& target) {
    const float aspect = static_cast<float>(target.width) / static_cast<float>(std::max(target.height, 1));
    CameraView view = ViewOf(camera, aspect);
    view.projection = camera.InHandProjection(aspect, kViewModelNear, kViewModelFar);
    return view;
}

void SdlRenderer::ShowFrameBeforeDrawingInto(const Viewport& target) {
    if (target.framebuffer == window_.DefaultViewport().framebuffer) ShowFrameBefore();
}

void SdlRenderer::ShowFrameBefore() {
    const auto start = Clock::now();
    window_.ShowHandedOver();
    timings_.shown += MillisecondsSince(start);
}

void SdlRenderer::DrawViewModel(const Camera& camera, const LightSetup& light) {
    // The weapon's own movement (kick, sway, reload) is the scene's: it is drawn where the scene put it.
    if (drawList_.ViewModel().empty()) return;
    const Viewport target = ScreenViewport();
    TimeGl([&] { scene_.RenderOver(ViewModelView(camera, target), light, drawList_.ViewModel(), target); });
    timings_.gl -= scene_.LastSortMilliseconds();
    drawCalls_ += scene_.LastDrawCalls();
}

void SdlRenderer::RenderFrame(const Scene* scene) {
    const auto frameStart = Clock::now();
    timings_ = {};
    if (extras_.logicStart != Clock::time_point{}) {
        timings_.logic = std::chrono::duration<double, std::milli>(frameStart - extras_.logicStart).count();
    }
    shownDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
    ++frame_;
    screenCameras_ = 0;
    culled_ = 0;
    worldOnScreen_ = false;
    std::vector<Camera*>& cameras = cameras_;
    cameras.clear();
    if (scene) {
        for (Camera* camera : scene->FindObjectsOfType<Camera>()) {
            if (camera->enabled()) cameras.push_back(camera);
        }
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        screenCameras_ = static_cast<int>(std::count_if(cameras.begin(), cameras.end(), [](const Camera* camera) { return camera->targetTexture.empty(); }));
        // Each render texture's picture for this frame is set aside first, so the 2D pass can show it. A still
        // picture, once drawn, keeps the one it has.
        for (const Camera* camera : cameras) {
            if (camera->targetTexture.empty()) continue;
            if (camera->stillPicture && StillPictureKept(*camera)) continue;
            TargetFor(*camera);
        }
    }
    // The 2D pass is collected before the cameras draw: when an opaque panel covers the whole screen (a menu's
    // background, the loading window), the passes under it are skipped.
    PaintOverlays(scene);
    const auto camerasStart = Clock::now();
    const double glBefore = timings_.gl;
    bool drewScreen = false;
    if (scene) {
        const LightSetup light = LightFor(*scene);
        // Render textures first: the very first picture of one is shown in the frame it is drawn.
        for (const Camera* camera : cameras) {
            if (camera->targetTexture.empty()) continue;
            Target& slot = targets_[camera->targetTexture];
            // A slow picture (a turning showroom) keeps the one it shows between its new ones.
            const bool due = slot.shown < 0 || camera->NewPictureDue(slot.drawnFrame, frame_);
            if (due && TargetShown(camera->targetTexture)) {
                DrawCamera(*scene, *camera, light, true);
                slot.drawnFrame = frame_;
            } else {
                slot.drawing = -1;
            }
        }
        for (const Camera* camera : cameras) {
            if (!camera->targetTexture.empty() || ui_.CoversScreen()) continue;
            DrawCamera(*scene, *camera, light, !drewScreen);
            drewScreen = true;
            // The next frame's shadow map, from this camera's casters, once everything that samples this
            // frame's is handed over: the driver draws it after them while the game goes on.
            if (nextShadows_) {
                DrawShadows(*nextShadows_);
                nextShadows_.reset();
            }
        }
    }
    // Whatever draws into the window from here on (the 2D pass) does so after the frame before is shown.
    ShowFrameBefore();
    if (!drewScreen) TimeGl([this] { GlesWindow::Clear(kNoCameraColor, ScreenViewport()); });
    // Whatever of the 3D part was not inside GL calls was the game's own work.
    timings_.cull = MillisecondsSince(camerasStart) - (timings_.gl - glBefore) - timings_.shown;
    TimeGl([this] { ui_.End(); });
    drawCalls_ += ui_.LastDrawCalls();
    FinishTargets();
}

bool SdlRenderer::TargetShown(const std::string& name) const {
    return std::any_of(requestedTargets_.begin(), requestedTargets_.end(), [&](const TargetRequest& request) {
        return request.name == name && request.covers == ui_.ScreenCovers();
    });
}

void SdlRenderer::PaintOverlays(const Scene* scene) {
    const auto uiStart = Clock::now();
    const glm::vec2 windowSize = ScreenSize();
    // Only a pass over a kept backdrop folds its flat panels into the picture.
    ui_.Begin(ScreenViewport(), windowSize, HeldBackdropAhead());
    requestedTargets_.clear();
    UiPainter painter(ui_, [this](const std::string& name) {
        if (name == kCompoundPostcard) return CompoundPostcard();
        requestedTargets_.push_back({name, ui_.ScreenCovers()});
        return TextureNamed(name);
    }, sprites_);
    if (scene) painter.PaintCanvases(*scene, extras_.focused);
    painter.PaintLabels(GUI::Labels());
    if (extras_.stick) {
        const TouchStickView& stick = *extras_.stick;
        ui_.Ring(stick.origin, stick.radius * 0.92f, stick.radius, 1.0f, {1, 1, 1, stick.held ? 0.5f : 0.3f});
        ui_.Ring(stick.knob, 0.0f, stick.radius * 0.42f, 1.0f, {1, 1, 1, stick.held ? 0.6f : 0.35f});
    }
    if (Engine::Exists()) AdPainter::Paint(ui_, Engine::Get().Service<ads::AdService>().OnScreen(), windowSize);
    if (extras_.showFps) {
        const float seconds = Time::unscaledDeltaTime();
        if (seconds > 0) {
            const float fps = 1.0f / seconds;
            fpsSmoothed_ = fpsSmoothed_ <= 0 ? fps : fpsSmoothed_ + (fps - fpsSmoothed_) * kFpsSmoothing;
        }
        TextStyle style;
        style.size = 18;
        style.horizontal = HorizontalAlign::Right;
        const std::string line = std::to_string(static_cast<int>(fpsSmoothed_ + 0.5f)) + " fps  " +
                                 std::to_string(shownDrawCalls_) + " draws";
        ui_.Rect({windowSize.x - 190, 4, 186, 26}, {0, 0, 0, 0.5f});
        ui_.Text({windowSize.x - 186, 6, 178, 22}, line, style, {0.6f, 1.0f, 0.6f, 1.0f});
    }
    timings_.ui = MillisecondsSince(uiStart);
}

Viewport SdlRenderer::ScreenViewport() const { return offscreenScreen_ ? *offscreenScreen_ : window_.DefaultViewport(); }

glm::vec2 SdlRenderer::ScreenSize() const {
    if (offscreenScreen_) return {static_cast<float>(offscreenScreen_->width), static_cast<float>(offscreenScreen_->height)};
    return glm::vec2(window_.WindowSize());
}

bool SdlRenderer::Capture(const std::string& path) { return WriteCapture(window_.DefaultViewport(), path); }

bool SdlRenderer::CaptureAt(const Scene* scene, const std::string& path, int width, int height) {
    std::string error;
    const std::unique_ptr<RenderTarget> picture = RenderTarget::Create(width, height, error);
    if (!picture) {
        Log::Warning("A " + std::to_string(width) + "x" + std::to_string(height) + " capture is not available: " + error);
        return false;
    }
    // The same frame again, into the picture: the window keeps the frame it showed.
    offscreenScreen_ = picture->Target();
    RenderFrame(scene);
    offscreenScreen_.reset();
    return WriteCapture(picture->Target(), path);
}

bool SdlRenderer::WriteCapture(const Viewport& source, const std::string& path) {
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (!FrameCapture::Capture(source, path)) return false;
    OfferDownload(path);
    return true;
}

}  // namespace engine::sdl
