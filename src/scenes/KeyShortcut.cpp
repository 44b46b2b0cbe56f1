#include "scenes/KeyShortcut.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/touch/TouchInput.h"

void KeyShortcut::OnEnable() { enabledFrame = engine::Time::frameCount(); }

void KeyShortcut::Update() {
    if (!action || engine::Time::frameCount() == enabledFrame) return;
    // A window open over this one has the keys to itself.
    if (!engine::ModalWindow::Reaches(gameObject().scene(), gameObject())) return;
    if (touch::TouchInput::GetKeyDown(key)) action();
}
