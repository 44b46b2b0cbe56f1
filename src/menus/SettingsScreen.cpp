/*
 * OnEnable copies the stored choices into the toggles and the graphics caption. From then on the
 * controls write back through OnValueChanged, which reads the toggle named by the action, and
 * OnClick, which steps the quality. Both call ProfileManager::init before they touch the settings;
 * ShowGraphics does not and relies on its callers.
 */
#include "menus/SettingsScreen.h"

#include "data/ProfileManager.h"

void SettingsScreen::OnEnable() {
    ProfileManager::init();
    // Showing the stored state may report a change back to OnValueChanged, which stores the same value.
    if (musicTgl) musicTgl->isOn(ProfileManager::setttings->MusicIsOn());
    if (soundsTgl) soundsTgl->isOn(ProfileManager::setttings->SoundIsOn());
    ShowGraphics();
}

void SettingsScreen::ShowGraphics() {
    // Until a choice is stored, the caption names the quality the engine reports.
    const engine::GraphicsQuality quality = ProfileManager::setttings->Graphics().value_or(engine::GraphicsSettings::Quality());
    engine::SetText(graphicsTxt, "GRAPHICS: " + engine::GraphicsSettings::Name(quality));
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
    if (action == "GRAPHICS") {
        ProfileManager::init();
        // Low, medium, high, and round again.
        const engine::GraphicsQuality now = ProfileManager::setttings->Graphics().value_or(engine::GraphicsSettings::Quality());
        // Value 2 becomes (2 + 1) % 3 = 0, so the steps stay within 0 to 2.
        const auto next = static_cast<engine::GraphicsQuality>((static_cast<int>(now) + 1) % 3);
        ProfileManager::setttings->Graphics(next);
        ShowGraphics();
    }
}
