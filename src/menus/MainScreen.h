// The main menu: starts the player's data and the menu music and turns the menu's buttons into actions.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class MainScreen : public engine::Component {
public:
    // "RATE" opens the store page of the ad deployment settings; this one when they name none.
    static constexpr const char* kFallbackStorePageUrl = "https://play.google.com/store/apps/details?id=com.emberfront.game";

    engine::Ref<engine::GameObject> LoadingWindow;
    engine::Ref<engine::GameObject> ExtiWindow;
    engine::Ref<engine::GameObject> SettingsWindow;
    engine::Ref<engine::GameObject> bgMusic;

    void Start() override;
    void Update() override;

    void OnClick(const std::string& action);

private:
    void LoadThroughWindow(const std::string& scene);
    // Static: the video may end after this menu is gone, and the callback touches nothing of it.
    static void CompleteMethod(bool completed);
};
