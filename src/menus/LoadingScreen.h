// The loading window: when it is shown it loads the scene named in sceneName and follows the progress.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/ui/Graphic.h"

class LoadingScreen : public engine::Component {
public:
    // The scene the next loading window loads; callers set it, then show their scene's window.
    static std::string sceneName;

    engine::Ref<engine::Image> bar;
    // The picture of where the player is going, shown for the places that have one.
    engine::Ref<engine::RawImage> picture;

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine LoadScene();
    void ShowPicture();

    std::shared_ptr<engine::AsyncOperation> async;
};
