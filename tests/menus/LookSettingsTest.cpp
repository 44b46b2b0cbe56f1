// The settings window's look and view rows: stored at once, applied to the input at once, held in range,
// read back on the next run, and a save from before they existed reads as the defaults.
#include "ScreenTest.h"
#include "data/Settings.h"
#include "level/GameController.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "scenes/GameScenes.h"

namespace {

// Clicks the rows of the real settings window and follows each change to the shown text, the
// stored entry, the input tuning and the level's camera. OpenSettings loads the menu afresh, so a
// save must be prepared before it is called. The expected values come from steps of 0.1 for the
// look speeds and 5 for the field of view.
class LookSettingsTest : public ScreenTest {
protected:
    void OpenSettings() {
        Load("Menu", BuildMenuScene);
        Click("SETTING");
    }
};

TEST_F(LookSettingsTest, StepsAreStoredAndReachTheInputAtOnce) {
    OpenSettings();
    EXPECT_EQ(Text("TxtMOUSELOOK"), "1.0x");
    EXPECT_EQ(Text("TxtFOV"), "65");
    Click("MOUSELOOKUp");
    Click("MOUSELOOKUp");
    Click("PADLOOKDown");
    Click("FOVUp");
    EXPECT_EQ(Text("TxtMOUSELOOK"), "1.2x");
    EXPECT_EQ(Text("TxtPADLOOK"), "0.9x");
    EXPECT_EQ(Text("TxtFOV"), "70");
    EXPECT_EQ(Pref("mouseLook"), "1.2");
    EXPECT_EQ(Pref("fieldOfView"), "70");
    Click("invertTgl");
    EXPECT_EQ(Pref("invertLook"), "1");
    const engine::LookTuning tuning = engine::Input::lookTuning();
    EXPECT_FLOAT_EQ(tuning.mouse, 1.2f);
    EXPECT_FLOAT_EQ(tuning.pad, 0.9f);
    // The touch row was not clicked, so it must still have its default: the three speeds are
    // separate.
    EXPECT_FLOAT_EQ(tuning.touch, 1.0f);
    EXPECT_TRUE(tuning.invertVertical);
}

TEST_F(LookSettingsTest, StepsStopAtTheEndsOfTheirRange) {
    OpenSettings();
    // Forty steps up from 1.0 would reach 5.0 but stop at 3.0, and twenty down from 65 would pass
    // zero but stop at 50. The forty steps down that follow end at 0.2, so the speed never becomes
    // zero or negative.
    for (int i = 0; i < 40; ++i) Click("TOUCHLOOKUp");
    for (int i = 0; i < 20; ++i) Click("FOVDown");
    EXPECT_EQ(Text("TxtTOUCHLOOK"), "3.0x");
    EXPECT_EQ(Text("TxtFOV"), "50");
    for (int i = 0; i < 40; ++i) Click("TOUCHLOOKDown");
    EXPECT_EQ(Text("TxtTOUCHLOOK"), "0.2x");
    EXPECT_FLOAT_EQ(engine::Input::lookTuning().touch, 0.2f);
}

TEST_F(LookSettingsTest, AnOlderOrEditedSaveReadsAsTheDefaults) {
    // A save from before these settings: the record exists but has no entries for them.
    User();
    // The record is created first and stripped afterwards; the other way round, creating it could
    // put the entries back.
    for (const char* key : {"mouseLook", "padLook", "touchLook", "invertLook", "fieldOfView"}) engine::PlayerPrefs::DeleteKey(key);
    engine::PlayerPrefs::SetString("padLook", "fast");
    // A number out of range reads as the default 65 and is not pulled to the nearest end, just as
    // the word stored for padLook reads as 1.0.
    engine::PlayerPrefs::SetString("fieldOfView", "400");
    // Forgets the records in memory, so the edited entries are really read again.
    ProfileManager::ResetForNewProcess();
    engine::Log::Clear();
    OpenSettings();
    EXPECT_EQ(Text("TxtMOUSELOOK"), "1.0x");
    EXPECT_EQ(Text("TxtPADLOOK"), "1.0x");
    EXPECT_EQ(Text("TxtFOV"), "65");
    EXPECT_FALSE(Get<engine::Toggle>("invertTgl").isOn());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front().text;
}

TEST_F(LookSettingsTest, TheLevelSeesAsWideAsTheStoredFieldOfView) {
    OpenSettings();
    Click("FOVUp");
    Click("FOVUp");
    Load("Game", BuildGameScene);
    Frames(1);
    const auto* player = Scene().FindObjectOfType<fpskit::PlayerCharacter>();
    ASSERT_NE(player, nullptr);
    // Two steps of 5 from the default 65, carried from the menu to the level by the stored
    // settings.
    EXPECT_FLOAT_EQ(player->Eyes().gameObject().GetComponent<engine::Camera>()->fieldOfView, 75.0f);
}

}  // namespace
