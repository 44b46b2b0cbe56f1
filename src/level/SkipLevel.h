// Jumps straight to a named scene (the opening flight's skip button), without the loading window.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class SkipLevel : public engine::Component {
public:
    void skipHelicopterLevel(const std::string& skipLevelName);
};
