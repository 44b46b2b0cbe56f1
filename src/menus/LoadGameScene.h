// Leaves the opening scene for the level at once, without a loading window.
#pragma once

#include "platform/engine/Component.h"

class LoadGameScene : public engine::Component {
public:
    void LoadScene();
};
