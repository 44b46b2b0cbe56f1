/*
 * Keeps click listeners and toggle state, and lets a pointer click act only on a control that is
 * interactable, active and enabled. A toggle's click flips its state through the notifying setter.
 */
#include "platform/engine/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

void ClickEvent::AddListener(std::function<void()> call, std::string word) {
    listeners_.push_back({std::move(call), std::move(word)});
}

void ClickEvent::Invoke() const {
    // A listener may change the scene's widgets; call a copy.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
        if (listener.call) listener.call();
    }
}

bool ClickEvent::BoundTo(const std::string& word) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& listener) { return listener.word == word; });
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Toggle::isOn(bool value) {
    // Setting the same value again tells nobody, so listeners that set the toggle back to its
    // present state cannot loop.
    if (value == isOn_) return;
    isOn_ = value;
    ShowState();
    // The state and checkmark are already new here; the copy lets a listener change the list
    // during the calls.
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners) listener(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowState();
}

void Toggle::ShowState() {
    if (checkmark) checkmark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!interactable || !isActiveAndEnabled()) return;
    isOn(!isOn_);
}

}  // namespace engine
