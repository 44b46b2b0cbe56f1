// The store's frame: its music, the ways out (menu or level) and the buttons that open the free-credit panels.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class StoreScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> bgMusic;
    engine::Ref<engine::GameObject> LoadingWindow;
    engine::Ref<engine::GameObject> FreeCashWindow;
    engine::Ref<engine::GameObject> FreeGoldWindow;

    void Start() override;
    void OnEnable() override;

    void OnClick(const std::string& action);

private:
    void LoadThroughWindow(const std::string& scene);
};
