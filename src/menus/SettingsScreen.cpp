#include "menus/SettingsScreen.h"

#include "data/ProfileManager.h"

void SettingsScreen::OnEnable() {
    ProfileManager::init();
    // Showing the stored state may report a change back to OnValueChanged, which stores the same value.
    if (musicTgl) musicTgl->isOn(ProfileManager::setttings->MusicIsOn());
    if (soundsTgl) soundsTgl->isOn(ProfileManager::setttings->SoundIsOn());
}

void SettingsScreen::OnValueChanged(const std::string& action) {
    ProfileManager::init();
    if (action == "MUSIC") {
        if (!musicTgl) return;
        const bool on = musicTgl->isOn();
        ProfileManager::setttings->MusicIsOn(on);
        if (bgMusic) bgMusic->SetActive(on);
    } else if (action == "SOUNDS") {
        if (!soundsTgl) return;
        ProfileManager::setttings->SoundIsOn(soundsTgl->isOn());
    }
}

void SettingsScreen::OnClick(const std::string& action) {
    if (action == "CLOSE") gameObject().SetActive(false);
}
