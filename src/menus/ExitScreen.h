// The exit dialog the main menu opens: quits the game or closes itself.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class ExitScreen : public engine::Component {
public:
    void OnClick(const std::string& action);
};
