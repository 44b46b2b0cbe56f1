// The settings window: the music and sound switches and the graphics quality, stored as they change;
// music and the picture follow at once.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Selectable.h"

class SettingsScreen : public engine::Component {
public:
    engine::Ref<engine::Toggle> musicTgl;
    engine::Ref<engine::Toggle> soundsTgl;
    engine::Ref<engine::GameObject> bgMusic;
    // The caption of the graphics button, which steps through the qualities.
    engine::Ref<engine::Text> graphicsTxt;

    void OnEnable() override;

    void OnValueChanged(const std::string& action);
    void OnClick(const std::string& action);

private:
    void ShowGraphics();
};
