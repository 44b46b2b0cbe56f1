// The player's settings: sound and music switches, graphics quality, look speeds, inverted look and
// the field of view, kept in the preference store.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "data/Profile.h"
#include "platform/engine/render/GraphicsQuality.h"

class Settings final : public Profile {
public:
    static constexpr std::string_view SOUND_TAG = "sound";
    static constexpr std::string_view MUSIC_TAG = "music";
    static constexpr std::string_view MOUSE_LOOK_TAG = "mouseLook";
    static constexpr std::string_view PAD_LOOK_TAG = "padLook";
    static constexpr std::string_view TOUCH_LOOK_TAG = "touchLook";
    static constexpr std::string_view INVERT_LOOK_TAG = "invertLook";
    static constexpr std::string_view FIELD_OF_VIEW_TAG = "fieldOfView";
    // A look speed is a factor on each device's own turning speed.
    static constexpr float DefaultLook = 1.0f;
    static constexpr float LeastLook = 0.2f;
    static constexpr float MostLook = 3.0f;
    static constexpr float LookStep = 0.1f;
    // The player's vertical angle of view, in degrees.
    static constexpr float DefaultFieldOfView = 65.0f;
    static constexpr float LeastFieldOfView = 50.0f;
    static constexpr float MostFieldOfView = 90.0f;
    static constexpr float FieldOfViewStep = 5.0f;

    enum class LookDevice { Mouse, Pad, Touch };
    static constexpr std::string_view GRAPHICS_TAG = "graphics";

    bool SoundIsOn() const { return soundIsOn; }
    void SoundIsOn(bool value);
    bool MusicIsOn() const { return musicIsOn; }
    void MusicIsOn(bool value);
    float LookSpeed(LookDevice device) const { return lookSpeed[static_cast<size_t>(device)]; }
    // Held within LeastLook..MostLook and rounded to LookStep.
    void LookSpeed(LookDevice device, float value);
    bool InvertLook() const { return invertLook; }
    void InvertLook(bool value);
    float FieldOfView() const { return fieldOfView; }
    // Held within LeastFieldOfView..MostFieldOfView and rounded to FieldOfViewStep.
    void FieldOfView(float value);
    // Hands the look settings to the engine's input, so they hold from the next movement on.
    void ApplyLook() const;
    // The graphics quality, or none before the first start with a window has measured one. Stored text
    // that names no quality reads as the default quality. Setting it also puts it in force.
    std::optional<engine::GraphicsQuality> Graphics() const { return graphics; }
    void Graphics(engine::GraphicsQuality value);

    void saveDefaultValue() override;
    void load() override;

private:
    bool soundIsOn = false;
    bool musicIsOn = false;
    std::array<float, 3> lookSpeed{DefaultLook, DefaultLook, DefaultLook};
    bool invertLook = false;
    float fieldOfView = DefaultFieldOfView;
    std::optional<engine::GraphicsQuality> graphics;
};
