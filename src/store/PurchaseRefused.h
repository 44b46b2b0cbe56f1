// The store's word to the player about an action the save refused: a dialog that says why nothing was
// bought or paid. It sits on the store's canvas, so it is there before its dialog first opens.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"

class PurchaseRefused : public engine::Component {
public:
    // The one of the current store.
    static engine::Ref<PurchaseRefused> Instance;

    engine::Ref<engine::GameObject> NotSavedWindow;
    engine::Ref<engine::Text> TxtMessage;

    void Awake() override;

    void OnClick(const std::string& action);

    // Opens the current store's dialog with the message; the log has it too.
    static void Show(const std::string& message);
};
