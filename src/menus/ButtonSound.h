// Plays the click sound of a button each time the button is clicked.
#pragma once

#include <string>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

class ButtonSound : public engine::Component {
public:
    static constexpr const char* kDefaultClip = "click";

    std::string clip = kDefaultClip;

    void Awake() override;
    void OnPointerClick(const engine::PointerEvent& event) override;

private:
    engine::Ref<engine::AudioSource> source;
};
