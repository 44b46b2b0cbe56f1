// Lets a control switch the on-screen fire button off.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ui/Selectable.h"

class FireButtonInterectable : public engine::Component {
public:
    engine::Ref<engine::Button> fireButton;

    void DisableFireButton();
};
