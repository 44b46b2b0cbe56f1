// The settings window's switches on the real menu scene, and the click sound of buttons.
#include "ScreenTest.h"
#include "menus/ButtonSound.h"
#include "platform/engine/Audio.h"
#include "platform/engine/render/Camera.h"
#include "scenes/GameScenes.h"
#include "scenes/UiKit.h"

namespace {

// Clicks objects by name in a headless run and compares what should agree afterwards: the switch
// or caption on screen, the stored preference, and what the scene or the engine really does. Most
// tests load the menu scene and open its settings window first. The click sound test builds a bare
// button instead, and the last test calls Settings directly without a screen. Sounds are read from
// the silent audio's record of plays.
class SettingsScreenTest : public ScreenTest {
protected:
    engine::Toggle& Toggle(const std::string& name) { return Get<engine::Toggle>(name); }
    // The count runs on until ForgetPlayed() is called, so a test either compares two readings or
    // clears the record first.
    size_t Clicks() const { return static_cast<size_t>(headless->silentAudio().TimesPlayed("click")); }
};

TEST_F(SettingsScreenTest, OpensWithTheStoredSwitches) {
    Load("Menu", BuildMenuScene);
    Click("SETTING");
    EXPECT_TRUE(Toggle("musicTgl").isOn());
    EXPECT_TRUE(Toggle("soundsTgl").isOn());
    EXPECT_EQ(Pref("music"), "1");
    EXPECT_EQ(Pref("sound"), "1");
}

TEST_F(SettingsScreenTest, MusicOffSilencesAtOnceAndIsShownOnReopen) {
    Load("Menu", BuildMenuScene);
    Click("SETTING");
    // The music must be playing beforehand, or finding it inactive after the click would prove
    // nothing.
    ASSERT_TRUE(Active("bgMusic"));
    Click("musicTgl");
    EXPECT_FALSE(Active("bgMusic"));
    EXPECT_EQ(Pref("music"), "0");
    // The settings object in memory has to agree with the stored text, since the two are read
    // separately.
    EXPECT_FALSE(ProfileManager::setttings->MusicIsOn());

    Click("BtnCloseSettings");
    EXPECT_FALSE(Active("SettingsWindow"));
    Click("SETTING");
    EXPECT_FALSE(Toggle("musicTgl").isOn());
    Click("musicTgl");
    EXPECT_TRUE(Active("bgMusic"));
    EXPECT_EQ(Pref("music"), "1");
}

TEST_F(SettingsScreenTest, SoundsOffIsStoredButClicksStillSound) {
    Load("Menu", BuildMenuScene);
    Click("SETTING");
    // Read after the window is open, so the click on SETTING is left out. Two clicks follow, on
    // the switch and on the close button, and together they add one sound.
    const size_t before = Clicks();
    Click("soundsTgl");
    EXPECT_EQ(Pref("sound"), "0");
    EXPECT_TRUE(Active("bgMusic"));
    Click("BtnCloseSettings");
    EXPECT_EQ(Clicks(), before + 1);
    Click("SETTING");
    EXPECT_FALSE(Toggle("soundsTgl").isOn());
    EXPECT_TRUE(Toggle("musicTgl").isOn());
}

// A button alone on a canvas, with or without a camera and an audio source.
TEST_F(SettingsScreenTest, ClickSoundNeedsAMainCameraAndASource) {
    const struct {
        bool camera;
        bool source;
        size_t sounds;
    } cases[] = {{true, true, 2}, {false, true, 0}, {true, false, 0}};
    int run = 0;
    for (const auto& entry : cases) {
        SCOPED_TRACE(run);
        // The audio record outlives a scene load. Without this the two plays of the first case
        // would still be counted in the second, which expects 0.
        headless->silentAudio().ForgetPlayed();
        Load("Button" + std::to_string(run++), [&](engine::Scene& scene) {
            if (entry.camera) {
                engine::GameObject& camera = scene.CreateObject("Main Camera");
                camera.tag("MainCamera");
                camera.AddComponent<engine::Camera>();
            }
            engine::GameObject& canvas = ui::MakeCanvas(scene);
            engine::Button& button = ui::MakeButton(canvas, "Press", "PRESS", ui::kCenter, {0, 0}, {200, 80});
            if (entry.source) button.gameObject().AddComponent<engine::AudioSource>();
            button.gameObject().AddComponent<ButtonSound>();
        });
        Click("Press");
        Click("Press");
        EXPECT_EQ(Clicks(), entry.sounds);
    }
}

// The graphics button steps low, medium, high and round; each step is stored and in force at once.
TEST_F(SettingsScreenTest, GraphicsButtonStepsThroughTheQualitiesAndStoresEach) {
    Load("Menu", BuildMenuScene);
    Click("SETTING");
    EXPECT_EQ(Pref("graphics"), "<missing>") << "a headless run measures nothing and stores nothing";
    const engine::Text& caption = Get<engine::Text>("GRAPHICS/Text");
    EXPECT_EQ(caption.text, "GRAPHICS: MEDIUM");
    // The order starts from the MEDIUM shown on opening: the first click gives HIGH, the second
    // wraps round to LOW and the third is back at MEDIUM.
    const struct {
        const char* stored;
        engine::GraphicsQuality quality;
    } steps[] = {{"HIGH", engine::GraphicsQuality::High}, {"LOW", engine::GraphicsQuality::Low}, {"MEDIUM", engine::GraphicsQuality::Medium}};
    for (const auto& step : steps) {
        Click("GRAPHICS");
        EXPECT_EQ(Pref("graphics"), step.stored);
        EXPECT_EQ(caption.text, std::string("GRAPHICS: ") + step.stored);
        EXPECT_EQ(engine::GraphicsSettings::Quality(), step.quality);
    }
}

// A stored quality is read back and put in force; text that names none reads as the default.
TEST_F(SettingsScreenTest, StoredGraphicsQualityIsReadBackAndNonsenseReadsAsTheDefault) {
    const struct {
        const char* stored;
        engine::GraphicsQuality quality;
    } cases[] = {{"LOW", engine::GraphicsQuality::Low}, {"HIGH", engine::GraphicsQuality::High},
                 {"ultra", engine::GraphicsSettings::kDefault}, {"", engine::GraphicsSettings::kDefault}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.stored);
        // The quality in force is static and carries over between cases, so each one starts from
        // Medium rather than from what the last one loaded.
        engine::GraphicsSettings::Quality(engine::GraphicsQuality::Medium);
        Settings settings;
        // Written after the Settings object exists, so it is load() that has to pick the text up.
        engine::PlayerPrefs::SetString(std::string(Settings::GRAPHICS_TAG), entry.stored);
        settings.load();
        EXPECT_EQ(engine::GraphicsSettings::Quality(), entry.quality);
        EXPECT_EQ(settings.Graphics().has_value(), std::string(entry.stored) != "");
    }
    engine::GraphicsSettings::Quality(engine::GraphicsSettings::kDefault);
}

}  // namespace
