// The settings window's look and view rows: how fast the mouse, a pad's stick and a finger turn the
// view, whether pushing up looks down, and the field of view. Each change is stored and takes effect
// at once.
#pragma once

#include <string>

#include "data/Settings.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Selectable.h"

class LookSettings : public engine::Component {
public:
    engine::Ref<engine::Text> TxtMouseLook;
    engine::Ref<engine::Text> TxtPadLook;
    engine::Ref<engine::Text> TxtTouchLook;
    engine::Ref<engine::Text> TxtFieldOfView;
    engine::Ref<engine::Toggle> invertTgl;

    void OnEnable() override;

    // "MOUSELOOK+", "MOUSELOOK-", "PADLOOK+", "PADLOOK-", "TOUCHLOOK+", "TOUCHLOOK-", "FOV+", "FOV-".
    void OnClick(const std::string& action);
    void OnValueChanged(const std::string& action);

private:
    void ShowValues();
};
