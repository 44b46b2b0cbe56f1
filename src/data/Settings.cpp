// The sound and music switches and the graphics quality: every change goes straight to the store.
#include "data/Settings.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

void Settings::SoundIsOn(const bool value) {
    soundIsOn = value;
    setBool(SOUND_TAG, soundIsOn);
}

void Settings::MusicIsOn(const bool value) {
    musicIsOn = value;
    setBool(MUSIC_TAG, musicIsOn);
}

// Stored by name, which load turns back into a quality through Parse.
void Settings::Graphics(const engine::GraphicsQuality value) {
    graphics = value;
    setString(GRAPHICS_TAG, engine::GraphicsSettings::Name(value));
    engine::GraphicsSettings::Quality(value);
}

// Graphics is left out: no entry is written for it, so seeding does not pass for a chosen quality.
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
    graphics.reset();
    const std::string stored = getString(GRAPHICS_TAG);
    // Nothing stored leaves graphics empty and puts no quality in force, so callers can tell it
    // from a stored default.
    if (stored.empty()) return;
    graphics = engine::GraphicsSettings::Parse(stored);
    if (!graphics) {
        engine::Log::Warning("The graphics setting '" + stored + "' names no quality; using " +
                             engine::GraphicsSettings::Name(engine::GraphicsSettings::kDefault));
        // The fallback is not written back here, so the unreadable text stays stored.
        graphics = engine::GraphicsSettings::kDefault;
    }
    engine::GraphicsSettings::Quality(*graphics);
}
