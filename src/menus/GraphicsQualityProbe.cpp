#include "menus/GraphicsQualityProbe.h"

#include <algorithm>
#include <vector>

#include "data/ProfileManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GraphicsQuality.h"

GraphicsQualityProbe::BackdropLook GraphicsQualityProbe::SwapLook(engine::Camera& camera, const BackdropLook& look) {
    const BackdropLook before{camera.framesPerPicture, camera.renderScale, camera.shadows};
    camera.framesPerPicture = look.framesPerPicture;
    camera.renderScale = look.renderScale;
    camera.shadows = look.shadows;
    return before;
}

void GraphicsQualityProbe::Start() {
    ProfileManager::init();
    // A headless run has no frame time worth measuring; a stored choice is the player's.
    if (engine::Engine::Get().backend().IsHeadless() || ProfileManager::setttings->Graphics()) return;
    StartCoroutine(Measure());
}

engine::Routine GraphicsQualityProbe::Measure() {
    for (int i = 0; i < kSettleFrames; ++i) co_await engine::NextFrame{};
    // While the frames are timed, the menu's backdrop is drawn as the level draws the world: every frame,
    // over the whole screen at full resolution, with the sun's shadows. The menu's own cheap backdrop (a
    // small picture kept for a few frames) would make any device look fast. It is itself again once the
    // choice is made; the first frames are left alone, so the first picture comes as soon as it can.
    const engine::Ref<engine::Camera> backdrop(engine::Camera::main());
    const BackdropLook menuLook = backdrop ? SwapLook(*backdrop, BackdropLook{}) : BackdropLook{};
    // The first frame drawn so builds the shaders the level's world needs.
    for (int i = 0; i < kFramesBeforeTiming; ++i) co_await engine::NextFrame{};
    std::vector<float> milliseconds;
    milliseconds.reserve(kTimedFrames);
    for (int i = 0; i < kTimedFrames; ++i) {
        co_await engine::NextFrame{};
        milliseconds.push_back(engine::Time::unscaledDeltaTime() * 1000.0f);
    }
    std::nth_element(milliseconds.begin(), milliseconds.begin() + kTimedFrames / 2, milliseconds.end());
    const float median = milliseconds[kTimedFrames / 2];
    if (backdrop) SwapLook(*backdrop, menuLook);
    const engine::GraphicsQuality quality = engine::GraphicsSettings::ForFrameTime(median);
    ProfileManager::init();
    if (ProfileManager::setttings->Graphics()) co_return;
    ProfileManager::setttings->Graphics(quality);
    engine::Log::Line("Graphics quality " + engine::GraphicsSettings::Name(quality) + " chosen for a frame of " +
                      std::to_string(median) + " ms");
}
