/*
 * Update asks for the save state every frame, turns it into a message, and touches the strip and
 * its text only where they differ from it.
 */
#include "menus/SaveWarning.h"

void SaveWarning::Update() {
    const std::string message = Message(engine::PlayerPrefs::State());
    if (WarningBox && WarningBox->activeSelf() != !message.empty()) WarningBox->SetActive(!message.empty());
    if (TxtSaveWarning && TxtSaveWarning->text != message) TxtSaveWarning->text = message;
}

std::string SaveWarning::Message(const engine::SaveState& state) {
    if (state.cannotSave.empty()) return {};
    // Tested before waiting, so a state that is both gets the graver message.
    if (!state.readable) return "Progress cannot be saved: " + state.cannotSave + ". Nothing of this game will be kept.";
    if (state.waiting) {
        return "Progress cannot be saved right now: " + state.cannotSave + ". The latest changes are not saved yet.";
    }
    return "Progress cannot be saved right now: " + state.cannotSave + ".";
}
