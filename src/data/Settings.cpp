// The player's settings: every change goes straight to the store. Saves from before a setting existed,
// and entries edited into nonsense, read as that setting's default.
#include "data/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"

namespace {

constexpr std::array<std::string_view, 3> kLookTags{Settings::MOUSE_LOOK_TAG, Settings::PAD_LOOK_TAG, Settings::TOUCH_LOOK_TAG};

float Stepped(float value, float least, float most, float step) {
    if (!std::isfinite(value)) return least;
    const float clamped = std::clamp(value, least, most);
    return std::clamp(std::round(clamped / step) * step, least, most);
}

// A stored number that is missing, unreadable or out of range reads as the default.
float StoredOr(const Profile& profile, std::string_view tag, float fallback, float least, float most, float step) {
    if (!engine::PlayerPrefs::HasKey(tag)) return fallback;
    const float value = profile.getFloat(tag);
    if (!std::isfinite(value) || value < least || value > most) return fallback;
    return Stepped(value, least, most, step);
}

}  // namespace

void Settings::SoundIsOn(const bool value) {
    soundIsOn = value;
    setBool(SOUND_TAG, soundIsOn);
}

void Settings::MusicIsOn(const bool value) {
    musicIsOn = value;
    setBool(MUSIC_TAG, musicIsOn);
}

void Settings::LookSpeed(const LookDevice device, const float value) {
    const auto index = static_cast<size_t>(device);
    lookSpeed[index] = Stepped(value, LeastLook, MostLook, LookStep);
    setFloat(kLookTags[index], lookSpeed[index]);
    ApplyLook();
}

void Settings::InvertLook(const bool value) {
    invertLook = value;
    setBool(INVERT_LOOK_TAG, invertLook);
    ApplyLook();
}

void Settings::FieldOfView(const float value) {
    fieldOfView = Stepped(value, LeastFieldOfView, MostFieldOfView, FieldOfViewStep);
    setFloat(FIELD_OF_VIEW_TAG, fieldOfView);
}

void Settings::ApplyLook() const {
    if (!engine::Engine::Exists()) return;
    engine::LookTuning tuning;
    tuning.mouse = lookSpeed[static_cast<size_t>(LookDevice::Mouse)];
    tuning.pad = lookSpeed[static_cast<size_t>(LookDevice::Pad)];
    tuning.touch = lookSpeed[static_cast<size_t>(LookDevice::Touch)];
    tuning.invertVertical = invertLook;
    engine::Input::SetLookTuning(tuning);
}

void Settings::Graphics(const engine::GraphicsQuality value) {
    graphics = value;
    setString(GRAPHICS_TAG, engine::GraphicsSettings::Name(value));
    engine::GraphicsSettings::Quality(value);
}

void Settings::saveDefaultValue() {
    soundIsOn = true;
    musicIsOn = true;
    setBool(SOUND_TAG, soundIsOn);
    setBool(MUSIC_TAG, musicIsOn);
    lookSpeed = {DefaultLook, DefaultLook, DefaultLook};
    for (const std::string_view tag : kLookTags) setFloat(tag, DefaultLook);
    invertLook = false;
    setBool(INVERT_LOOK_TAG, invertLook);
    fieldOfView = DefaultFieldOfView;
    setFloat(FIELD_OF_VIEW_TAG, fieldOfView);
    engine::PlayerPrefs::Save();
    ApplyLook();
}

void Settings::load() {
    soundIsOn = getBool(SOUND_TAG);
    musicIsOn = getBool(MUSIC_TAG);
    for (size_t i = 0; i < kLookTags.size(); ++i) {
        lookSpeed[i] = StoredOr(*this, kLookTags[i], DefaultLook, LeastLook, MostLook, LookStep);
    }
    // A save from before the switch existed has no entry; reading it would log a parse failure.
    invertLook = engine::PlayerPrefs::HasKey(INVERT_LOOK_TAG) && getBool(INVERT_LOOK_TAG);
    fieldOfView = StoredOr(*this, FIELD_OF_VIEW_TAG, DefaultFieldOfView, LeastFieldOfView, MostFieldOfView, FieldOfViewStep);
    ApplyLook();
    graphics.reset();
    const std::string stored = getString(GRAPHICS_TAG);
    if (stored.empty()) return;
    graphics = engine::GraphicsSettings::Parse(stored);
    if (!graphics) {
        engine::Log::Warning("The graphics setting '" + stored + "' names no quality; using " +
                             engine::GraphicsSettings::Name(engine::GraphicsSettings::kDefault));
        graphics = engine::GraphicsSettings::kDefault;
    }
    engine::GraphicsSettings::Quality(*graphics);
}
