// Scenes registered by name, and changing between them at once or after a background preparation.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"

namespace engine {

// A scene's recipe: optional asset preparation that may run on any thread, then the build on the main one.
struct SceneRecipe {
    std::function<void()> prepareAssets;
    std::function<void(Scene&)> build;
};

// The handle of a background scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int framesWaited_ = 0;
    std::shared_future<void> preparation_;
};

class SceneManager {
public:
    void Register(const std::string& name, SceneRecipe recipe);
    bool IsRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredNames() const;

    // Replaces the current scene at the start of the next frame. An unknown name is logged and ignored.
    void LoadScene(const std::string& name);
    // Prepares the scene in the background and switches to it on the main thread when ready. An unknown
    // name is logged and the operation never finishes, so the caller's window stays up.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene* activeScene() const { return active_.get(); }
    std::string activeSceneName() const { return active_ ? active_->name() : std::string(); }
    bool HasPendingLoad() const { return !pendingName_.empty() || !loads_.empty(); }

    // Called by the engine at the start of each frame.
    void Advance();
    // Builds the named scene now, replacing the current one; used at boot and by Advance.
    bool SwitchNow(const std::string& name);
    void Unload();

private:
    void Report(const std::string& name) const;

    std::map<std::string, SceneRecipe> recipes_;
    std::unique_ptr<Scene> active_;
    std::string pendingName_;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
};

}  // namespace engine
