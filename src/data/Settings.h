// The player's sound and music switches, kept in the preference store.
#pragma once

#include <string_view>

#include "data/Profile.h"

class Settings final : public Profile {
public:
    static constexpr std::string_view SOUND_TAG = "sound";
    static constexpr std::string_view MUSIC_TAG = "music";

    bool SoundIsOn() const { return soundIsOn; }
    void SoundIsOn(bool value);
    bool MusicIsOn() const { return musicIsOn; }
    void MusicIsOn(bool value);

    void saveDefaultValue() override;
    void load() override;

private:
    bool soundIsOn = false;
    bool musicIsOn = false;
};
