// The pause window: game time stands still while it is open; its buttons resume or leave the level.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class PausedScreen : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void OnClick(const std::string& action);
};
