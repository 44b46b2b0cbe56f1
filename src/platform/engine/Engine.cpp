/*
 * Runs the game frame by frame: the back end fills in the input, the clocks move, pending
 * main-thread work and scene changes are handled, then the scene's passes run, the picture is
 * drawn and requested captures are written. One engine exists at a time, reached through a
 * file-local pointer set by the constructor and cleared by the destructor. Detached routines and
 * pool jobs are held here, not in a scene, so they outlast scene changes.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/engine/Audio.h"
#include "platform/engine/Gui.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {
Engine* running = nullptr;
}  // namespace

// The initialisers rely on the member order: backend_ is declared before clock_, so it can already
// be asked whether it is headless. A negative thread count becomes 0.
Engine::Engine(std::unique_ptr<Backend> backend, EngineOptions options)
    : options_(std::move(options)),
      backend_(std::move(backend)),
      clock_(backend_->IsHeadless()),
      pool_(kThreadsAvailable ? std::max(0, options_.poolThreads) : 0) {
    assert(!running && "only one engine runs at a time");
    running = this;
}

// Scenes, routines and services go while the pointer is still set, so their destructors can still
// call Get.
Engine::~Engine() {
    scenes_.Unload();
    detached_.clear();
    services_.clear();
    // Pool threads asleep on the clock must wake before the pool joins them.
    clock_.Release();
    running = nullptr;
}

Engine& Engine::Get() {
    assert(running && "the engine is used before it was created");
    return *running;
}

bool Engine::Exists() { return running != nullptr; }

AudioService& Engine::Audio() { return backend_->audio(); }

Renderer& Engine::renderer() { return backend_->renderer(); }

void Engine::masterVolume(float value) {
    masterVolume_ = value;
    Audio().SetMasterVolume(value);
}

// Overlays are borrowed, so each must be removed before it dies; adding one twice keeps a single
// entry.
void Engine::AddOverlay(PointerOverlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end()) overlays_.push_back(&overlay);
}

void Engine::RemoveOverlay(PointerOverlay& overlay) { std::erase(overlays_, &overlay); }

// Tickets count up from 1 and are not reused once forgotten, so a late lookup gets null rather
// than another job.
uint64_t Engine::AddPoolJob(std::shared_future<void> work) {
    const uint64_t id = nextPoolJob_++;
    poolJobs_.emplace(id, std::move(work));
    return id;
}

const std::shared_future<void>* Engine::FindPoolJob(uint64_t id) const {
    const auto found = poolJobs_.find(id);
    return found == poolJobs_.end() ? nullptr : &found->second;
}

void Engine::ForgetPoolJob(uint64_t id) { poolJobs_.erase(id); }

void Engine::StartDetached(Routine routine) {
    try {
        if (routine.Step()) detached_.push_back(std::move(routine));
    } catch (const std::exception& error) {
        Log::Line(std::string("Exception in a routine: ") + error.what());
    }
}

void Engine::StepDetached() {
    if (detached_.empty()) return;
    // The list is taken out first because a step may call StartDetached, which appends to
    // detached_. A routine started that way has had its first step there and gets its next one in
    // the next frame.
    auto running = std::move(detached_);
    detached_.clear();
    for (auto& routine : running) {
        try {
            if (routine.Step()) detached_.push_back(std::move(routine));
        } catch (const std::exception& error) {
            Log::Line(std::string("Exception in a routine: ") + error.what());
        }
    }
}

void Engine::Frame() {
    const float seconds = backend_->BeginFrame(input_);
    time_.Advance(seconds);
    clock_.Advance(seconds);
    mainThread_.RunPending();
    scenes_.Advance();
    // By index, since OnFrame may call Service, which can append and move the vector's storage.
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->OnFrame();

    Scene* scene = scenes_.activeScene();
    if (scene) {
        eventSystem_.Process(*scene, overlays_);
        scene->RunSystemsBefore(time_.deltaTime);
        scene->RunStartAndUpdate();
    }
    StepDetached();
    // A component may have asked for a new scene; the switch waits for the next frame, so this one ends.
    if (scene) {
        scene->RunRoutines();
        scene->RunSystemsAfter(time_.deltaTime);
        scene->RunLateUpdate();
        GUI::BeginPass();
        scene->RunGUI();
        scene->CollectDestroyed();
    }
    backend_->renderer().RenderFrame(scene);
    CaptureRequested();
    backend_->EndFrame();
    input_.EndFrame();
}

void Engine::CaptureRequested() {
    // Taking the requests out first leaves any made during a capture for the next frame.
    for (const CaptureRequest& request : std::exchange(pendingCaptures_, {})) {
        bool written = false;
        // A window of the asked size already shows the picture: the frame just drawn is it.
        const bool sized = request.width > 0 && request.height > 0 &&
                           (request.width != backend_->ScreenWidth() || request.height != backend_->ScreenHeight());
        if (sized) {
            // While this is set, ScreenWidth and ScreenHeight report the capture's size: with a
            // 1280 x 720 window and a 1920 x 1080 request, layout sees 1920 x 1080.
            capturing_ = &request;
            written = backend_->renderer().CaptureAt(scenes_.activeScene(), request.path, request.width, request.height);
            capturing_ = nullptr;
        } else {
            written = backend_->renderer().Capture(request.path);
        }
        if (!written) Log::Line("Screen capture to '" + request.path + "' is not available here");
    }
}

int Engine::ScreenWidth() const { return capturing_ ? capturing_->width : backend_->ScreenWidth(); }
int Engine::ScreenHeight() const { return capturing_ ? capturing_->height : backend_->ScreenHeight(); }

}  // namespace engine
