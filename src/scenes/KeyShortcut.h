// A key that does what a button of the same window does (Escape to pause, H for a health kit).
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

class KeyShortcut : public engine::Component {
public:
    engine::KeyCode key = engine::KeyCode::None;
    std::function<void()> action;

    void OnEnable() override;
    void Update() override;

private:
    // The press that opened this window (Escape pausing the game) must not also close it.
    int64_t enabledFrame = -1;
};

// Adds a shortcut to a window's object that calls the component's operation with an action word.
template <class T>
KeyShortcut& AddKeyShortcut(engine::GameObject& window, engine::KeyCode key, T& target,
                            void (T::*operation)(const std::string&), std::string word) {
    auto& shortcut = window.AddComponent<KeyShortcut>();
    shortcut.key = key;
    engine::Ref<T> ref(target);
    shortcut.action = [ref, operation, word = std::move(word)] {
        if (T* live = ref.get()) (live->*operation)(word);
    };
    return shortcut;
}
