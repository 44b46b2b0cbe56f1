// The engine: owns the back end, the scenes, time, the thread pool and the run-long services, and runs frames.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ThreadPool.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/EventSystem.h"

namespace engine {

class AudioService;
class Renderer;

// A service that lives for the whole run (the ad mediation, for one) and hears every frame.
class EngineService {
public:
    virtual ~EngineService() = default;
    // Runs at the start of every frame, after input and before the scene's components.
    virtual void OnFrame() {}
};

struct EngineOptions {
    // Background threads; with none (or on a build without threads) pool work runs inline.
    int poolThreads = 2;
    std::string dataPath;
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. There is one at a time; using the engine without one is a programming error.
    static Engine& Get();
    static bool Exists();

    // Runs one frame: input, scene change, services, the component passes, GUI, clean-up, drawing.
    void Frame();

    SceneManager& Scenes() { return scenes_; }
    TimeState& Clocks() { return time_; }
    Clock& WallClock() { return clock_; }
    ThreadPool& Pool() { return pool_; }
    MainThreadContext& MainThread() { return mainThread_; }
    InputState& CurrentInput() { return input_; }
    Backend& backend() { return *backend_; }
    AudioService& Audio();
    Renderer& renderer();
    const std::string& dataPath() const { return options_.dataPath; }

    float masterVolume() const { return masterVolume_; }
    void masterVolume(float value);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_ || backend_->CloseRequested(); }

    void AddOverlay(PointerOverlay& overlay);
    void RemoveOverlay(PointerOverlay& overlay);
    const std::vector<PointerOverlay*>& overlays() const { return overlays_; }

    // A routine that belongs to the run, not to an object: it goes on across scene changes.
    void StartDetached(Routine routine);

    // Frames wait to capture: the file is written after the next frame is drawn.
    void RequestCapture(std::string path) { pendingCaptures_.push_back({std::move(path), 0, 0}); }
    // A capture drawn off screen at its own size, whatever the window's size.
    void RequestCaptureAt(std::string path, int width, int height) { pendingCaptures_.push_back({std::move(path), width, height}); }
    // The screen's size as the game lays itself out: the window's, or a sized capture's while it is drawn.
    int ScreenWidth() const;
    int ScreenHeight() const;

    // Pool work that routines wait for, by ticket number.
    uint64_t AddPoolJob(std::shared_future<void> work);
    const std::shared_future<void>* FindPoolJob(uint64_t id) const;
    void ForgetPoolJob(uint64_t id);

    template <class S>
    S& Service() {
        const std::type_index key(typeid(S));
        for (auto& [type, service] : services_) {
            if (type == key) return static_cast<S&>(*service);
        }
        auto created = std::make_unique<S>();
        S& result = *created;
        services_.emplace_back(key, std::move(created));
        return result;
    }

private:
    void StepDetached();
    void CaptureRequested();

    EngineOptions options_;
    std::unique_ptr<Backend> backend_;
    Clock clock_;
    ThreadPool pool_;
    MainThreadContext mainThread_;
    TimeState time_;
    InputState input_;
    SceneManager scenes_;
    EventSystem eventSystem_;
    std::vector<PointerOverlay*> overlays_;
    std::vector<Routine> detached_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> services_;
    struct CaptureRequest {
        std::string path;
        // 0 x 0: the frame as the window shows it.
        int width = 0;
        int height = 0;
    };
    std::vector<CaptureRequest> pendingCaptures_;
    const CaptureRequest* capturing_ = nullptr;
    std::map<uint64_t, std::shared_future<void>> poolJobs_;
    uint64_t nextPoolJob_ = 1;
    float masterVolume_ = 1;
    bool quitRequested_ = false;
};

}  // namespace engine
