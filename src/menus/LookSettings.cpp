/*
 * Button actions arrive as text that OnClick takes apart into a setting and a direction; it steps
 * the stored value and shows all four again. The values live in ProfileManager's settings and no
 * copy is kept here. The three public methods call init before they touch those settings, and
 * ShowValues relies on its callers for that.
 */
#include "menus/LookSettings.h"

#include <cmath>
#include <cstdio>

#include "data/ProfileManager.h"

namespace {

// A look speed as the window shows it: "1.0x".
std::string SpeedText(float speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1fx", static_cast<double>(speed));
    return text;
}

// Rounds to the nearest whole degree, halves away from zero: 62.5 shows as 63.
std::string AngleText(float degrees) { return std::to_string(static_cast<int>(std::lround(degrees))); }

}  // namespace

void LookSettings::OnEnable() {
    ProfileManager::init();
    // Showing the stored state may report a change back to OnValueChanged, which stores the same value.
    if (invertTgl) invertTgl->isOn(ProfileManager::setttings->InvertLook());
    ShowValues();
}

void LookSettings::OnClick(const std::string& action) {
    ProfileManager::init();
    Settings& settings = *ProfileManager::setttings;
    // The last character is the direction and the rest names the setting: "FOV-" becomes "FOV" and
    // -1. An ending other than '-' counts as a step up.
    const float sign = !action.empty() && action.back() == '-' ? -1.0f : 1.0f;
    const std::string what = action.empty() ? action : action.substr(0, action.size() - 1);
    using Device = Settings::LookDevice;
    const auto step = [&](Device device) { settings.LookSpeed(device, settings.LookSpeed(device) + sign * Settings::LookStep); };
    if (what == "MOUSELOOK") step(Device::Mouse);
    else if (what == "PADLOOK") step(Device::Pad);
    else if (what == "TOUCHLOOK") step(Device::Touch);
    else if (what == "FOV") settings.FieldOfView(settings.FieldOfView() + sign * Settings::FieldOfViewStep);
    // Reads the values back, so the texts show what the settings hold after the step.
    ShowValues();
}

void LookSettings::OnValueChanged(const std::string& action) {
    ProfileManager::init();
    if (action == "INVERT" && invertTgl) ProfileManager::setttings->InvertLook(invertTgl->isOn());
}

void LookSettings::ShowValues() {
    const Settings& settings = *ProfileManager::setttings;
    using Device = Settings::LookDevice;
    if (TxtMouseLook) TxtMouseLook->text = SpeedText(settings.LookSpeed(Device::Mouse));
    if (TxtPadLook) TxtPadLook->text = SpeedText(settings.LookSpeed(Device::Pad));
    if (TxtTouchLook) TxtTouchLook->text = SpeedText(settings.LookSpeed(Device::Touch));
    if (TxtFieldOfView) TxtFieldOfView->text = AngleText(settings.FieldOfView());
}
