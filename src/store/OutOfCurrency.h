// The out-of-cash and out-of-gold dialogs: ways on to the bank tab and to the free-credit panels.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class OutOfCurrency : public engine::Component {
public:
    engine::Ref<engine::GameObject> FreeCashWindow;
    engine::Ref<engine::GameObject> FreeGoldWindow;

    void OnClick(const std::string& action);

private:
    void Close();
};
