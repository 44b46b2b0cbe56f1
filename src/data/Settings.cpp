// The sound and music switches: every change goes straight to the store.
#include "data/Settings.h"

#include "platform/engine/PrefStore.h"

void Settings::SoundIsOn(const bool value) {
    soundIsOn = value;
    setBool(SOUND_TAG, soundIsOn);
}

void Settings::MusicIsOn(const bool value) {
    musicIsOn = value;
    setBool(MUSIC_TAG, musicIsOn);
}

void Settings::saveDefaultValue() {
    soundIsOn = true;
    musicIsOn = true;
    setBool(SOUND_TAG, soundIsOn);
    setBool(MUSIC_TAG, musicIsOn);
    engine::PlayerPrefs::Save();
}

void Settings::load() {
    soundIsOn = getBool(SOUND_TAG);
    musicIsOn = getBool(MUSIC_TAG);
}
