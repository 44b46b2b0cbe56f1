/*
 * Shows a refusal message in the dialog of the store that registered itself in Awake.
 */
#include "store/PurchaseRefused.h"

#include "platform/engine/Log.h"

engine::Ref<PurchaseRefused> PurchaseRefused::Instance;

void PurchaseRefused::Awake() { Instance = this; }

void PurchaseRefused::OnClick(const std::string& action) {
    if (action == "CLOSE" && NotSavedWindow) NotSavedWindow->SetActive(false);
}

void PurchaseRefused::Show(const std::string& message) {
    // Logged before the instance check, so the reason is recorded even with no store present.
    engine::Log::Line(message);
    if (!Instance) return;
    if (Instance->TxtMessage) Instance->TxtMessage->text = message;
    if (Instance->NotSavedWindow) Instance->NotSavedWindow->SetActive(true);
}
