// Tells the player on every screen, in words, when their progress cannot be saved and why.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/ui/Graphic.h"

class SaveWarning : public engine::Component {
public:
    // The strip that carries the words; hidden while the save is written as it should be.
    engine::Ref<engine::GameObject> WarningBox;
    engine::Ref<engine::Text> TxtSaveWarning;

    void Update() override;

    // What the strip says for a save in this state; empty when there is nothing to say.
    static std::string Message(const engine::SaveState& state);
};
