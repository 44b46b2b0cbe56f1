// The player's sound and music switches and graphics quality, kept in the preference store.
#pragma once

#include <optional>
#include <string_view>

#include "data/Profile.h"
#include "platform/engine/render/GraphicsQuality.h"

class Settings final : public Profile {
public:
    static constexpr std::string_view SOUND_TAG = "sound";
    static constexpr std::string_view MUSIC_TAG = "music";
    static constexpr std::string_view GRAPHICS_TAG = "graphics";

    bool SoundIsOn() const { return soundIsOn; }
    void SoundIsOn(bool value);
    bool MusicIsOn() const { return musicIsOn; }
    void MusicIsOn(bool value);
    // The graphics quality, or none before the first start with a window has measured one. Stored text
    // that names no quality reads as the default quality. Setting it also puts it in force.
    std::optional<engine::GraphicsQuality> Graphics() const { return graphics; }
    void Graphics(engine::GraphicsQuality value);

    void saveDefaultValue() override;
    void load() override;

private:
    bool soundIsOn = false;
    bool musicIsOn = false;
    std::optional<engine::GraphicsQuality> graphics;
};
