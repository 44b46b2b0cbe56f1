/*
 * Keeps scene recipes by name, owns the one active scene and changes it between frames. LoadScene
 * and LoadSceneAsync only record a request; Advance carries it out, so a scene is not torn down
 * from inside its own callbacks. A finished background load goes ahead of a pending direct one,
 * and either switch drops the other requests.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ThreadPool.h"

namespace engine {
namespace {

// A background load takes at least this many frames, and exactly this many on a virtual clock, so the
// bar visibly moves and a headless run repeats.
constexpr int kLoadFrames = 8;
// A load reports at most 0.9 until the switch itself: a bar reads full only when the scene is there.
constexpr float kPreparedProgress = 0.9f;

}  // namespace

// Registering a name again replaces its recipe.
void SceneManager::Register(const std::string& name, SceneRecipe recipe) { recipes_[name] = std::move(recipe); }

bool SceneManager::IsRegistered(const std::string& name) const { return recipes_.count(name) > 0; }

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : recipes_) names.push_back(name);
    return names;
}

void SceneManager::Report(const std::string& name) const {
    Log::Line("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Report(name);
        return;
    }
    // A later request before the next Advance replaces this one.
    pendingName_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName_ = name;
    if (!IsRegistered(name)) {
        Report(name);
        // The operation never enters loads_, so Advance does not touch it and its progress stays
        // 0.
        operation->failed_ = true;
        return operation;
    }
    const auto& prepare = recipes_.at(name).prepareAssets;
    // Without a preparation the future stays invalid, which Advance takes as prepared.
    if (prepare) operation->preparation_ = Engine::Get().Pool().Submit(prepare).share();
    loads_.push_back(operation);
    return operation;
}

void SceneManager::Advance() {
    const Clock& clock = Engine::Get().WallClock();
    std::shared_ptr<AsyncOperation> ready;
    for (auto& load : loads_) {
        ++load->framesWaited_;
        // A virtual clock counts frames and does not ask whether the work is finished, so the
        // switch falls on the same frame in every run.
        const bool prepared = !load->preparation_.valid() ||
                              (clock.IsVirtual() ? load->framesWaited_ >= kLoadFrames
                                                 : load->preparation_.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        // Progress follows frames, not work done: 0.45 at frame 4, then 0.9 from frame 8 on.
        load->progress_ = std::min(kPreparedProgress, kPreparedProgress * static_cast<float>(load->framesWaited_) / kLoadFrames);
        if (!ready && prepared && load->framesWaited_ >= kLoadFrames) ready = load;
    }
    if (ready) {
        if (ready->preparation_.valid()) {
            try {
                // Waits here if the work is still running, as it may be on a virtual clock, and
                // rethrows what it threw. A failure is logged and the scene is built anyway.
                ready->preparation_.get();
            } catch (const std::exception& error) {
                Log::Line("Preparing scene '" + ready->sceneName_ + "' failed: " + error.what());
            }
        }
        // The first finished load wins; the others are dropped with the scene that asked for them.
        auto finished = std::move(loads_);
        // Requests are cleared before the switch, so one made while the new scene is being built
        // survives for the next Advance.
        loads_.clear();
        pendingName_.clear();
        SwitchNow(ready->sceneName_);
        ready->progress_ = 1;
        ready->done_ = true;
        for (auto& other : finished) {
            if (other != ready) other->failed_ = true;
        }
        return;
    }
    if (!pendingName_.empty()) {
        const std::string name = std::exchange(pendingName_, std::string());
        loads_.clear();
        SwitchNow(name);
    }
}

bool SceneManager::SwitchNow(const std::string& name) {
    const auto found = recipes_.find(name);
    if (found == recipes_.end()) {
        Report(name);
        return false;
    }
    // The old scene is destroyed in full before the new one exists. An unknown name returned
    // earlier and leaves it in place.
    active_.reset();
    active_ = std::make_unique<Scene>(name);
    active_->BeginBuild();
    try {
        found->second.build(*active_);
    } catch (const std::exception& error) {
        Log::Line("Building scene '" + name + "' failed: " + error.what());
    }
    // Reached even when the recipe threw a standard exception, so whatever was built by then still
    // wakes.
    active_->EndBuild();
    return true;
}

void SceneManager::Unload() {
    loads_.clear();
    pendingName_.clear();
    active_.reset();
}

}  // namespace engine
