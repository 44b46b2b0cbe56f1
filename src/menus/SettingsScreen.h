// The settings window: the music and sound switches, stored as they change; music follows at once.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Selectable.h"

class SettingsScreen : public engine::Component {
public:
    engine::Ref<engine::Toggle> musicTgl;
    engine::Ref<engine::Toggle> soundsTgl;
    engine::Ref<engine::GameObject> bgMusic;

    void OnEnable() override;

    void OnValueChanged(const std::string& action);
    void OnClick(const std::string& action);
};
