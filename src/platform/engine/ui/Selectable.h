// Buttons and toggles: pressable widgets with an interactable switch and a pressed look.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// Listeners of a click. Each carries the word it was bound with: the action word passed to the
// operation, or the operation's name when it takes none, so tools can find a control by its meaning.
class ClickEvent {
public:
    struct Listener {
        std::function<void()> call;
        std::string word;
    };
    void AddListener(std::function<void()> call, std::string word = {});
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;
    const std::vector<Listener>& listeners() const { return listeners_; }
    bool BoundTo(const std::string& word) const;

private:
    std::vector<Listener> listeners_;
};

class Selectable : public Component {
public:
    bool interactable = true;
    // True while the pointer holds this control down; the renderer shows the pressed look.
    bool pressed = false;
    virtual const ClickEvent& clickListeners() const = 0;
};

class Button : public Selectable {
public:
    ClickEvent onClick;

    const ClickEvent& clickListeners() const override { return onClick; }
    void OnPointerClick(const PointerEvent& event) override;
};

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    // Sets the state and tells the listeners when it changed.
    void isOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    std::vector<std::function<void(bool)>> onValueChanged;
    // Shown while the toggle is on.
    Ref<GameObject> checkmark;

    const ClickEvent& clickListeners() const override { return words_; }
    // The word a tool may use to find this toggle.
    void BindWord(std::string word) { words_.AddListener([] {}, std::move(word)); }
    void OnPointerClick(const PointerEvent& event) override;

private:
    void ShowState();
    bool isOn_ = false;
    ClickEvent words_;
};

}  // namespace engine
