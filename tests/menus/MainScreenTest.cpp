// The main menu's words, its start-up and the exit dialog, on the real menu scene.
#include "ScreenTest.h"
#include "menus/MainScreen.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "scenes/GameScenes.h"

namespace {

// Loads the real menu scene and drives it by pointer clicks, by the back key or by handing words
// straight to the screen, then looks at windows, records, log and quit request. Direct words are
// used where no outcome depends on a button, such as words that must be ignored. Each Load
// replaces the scene, so Menu() looks the screen up anew on every call.
class MainScreenTest : public ScreenTest {
protected:
    MainScreen& Menu() { return *Scene().FindObjectOfType<MainScreen>(); }
    void PressBack() {
        engine->CurrentInput().keysDown.insert(engine::KeyCode::Escape);
        Frames(1);
    }
};

TEST_F(MainScreenTest, SceneWordsSetTheTargetBeforeShowingTheLoadingWindow) {
    const struct {
        const char* button;
        const char* scene;
    } cases[] = {{"PLAY", "helicopeter"}, {"STORE", "Store"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.button);
        // Loaded anew for each button, so the loading window starts hidden both times.
        Load("Menu", BuildMenuScene);
        ASSERT_FALSE(Active("LoadingWindow"));
        Click(entry.button);
        EXPECT_EQ(LoadingScreen::sceneName, entry.scene);
        EXPECT_TRUE(Active("LoadingWindow"));
        EXPECT_TRUE(Logged("start loading"));
        // Without this the second case could pass on the line logged by the first.
        engine::Log::Clear();
    }
}

TEST_F(MainScreenTest, WindowsOpenAndOtherWordsDoNothing) {
    Load("Menu", BuildMenuScene);
    // Words must match exactly: other letter case, a trailing space and the empty word all count
    // as unknown.
    for (const char* ignored : {"MOREGAMES", "", "play", "Setting", "EXIT "}) Menu().OnClick(ignored);
    EXPECT_FALSE(Active("SettingsWindow"));
    EXPECT_FALSE(Active("ExtiWindow"));
    EXPECT_FALSE(Active("LoadingWindow"));
    EXPECT_TRUE(LoadingScreen::sceneName.empty());
    EXPECT_TRUE(headless->openedUrls.empty());

    Click("SETTING");
    EXPECT_TRUE(Active("SettingsWindow"));
    // Closed before the next click, because Click uses the real pointer and an open window could
    // lie over the EXIT button.
    Click("BtnCloseSettings");
    Click("EXIT");
    EXPECT_TRUE(Active("ExtiWindow"));
}

TEST_F(MainScreenTest, RateOpensTheStorePage) {
    Load("Menu", BuildMenuScene);
    Click("RATE");
    ASSERT_EQ(headless->openedUrls.size(), 1u);
    EXPECT_NE(headless->openedUrls.front().find("://"), std::string::npos);
}

TEST_F(MainScreenTest, RewardedVideoWordsChangeNoCurrency) {
    Load("Menu", BuildMenuScene);
    Menu().OnClick("ACHIVEMENTS");
    Menu().OnClick("GetFreeCoins");
    // A few frames give a late reward the chance to show up; the record and the stored entries are
    // then both checked.
    Frames(5);
    EXPECT_EQ(User().Cash(), 0);
    EXPECT_EQ(User().Gold(), 0);
    EXPECT_EQ(Pref("cash"), "0");
    EXPECT_EQ(Pref("gold"), "0");
}

TEST_F(MainScreenTest, BackKeyOpensTheExitDialogAndKeepsItOpenUntilNo) {
    Load("Menu", BuildMenuScene);
    PressBack();
    EXPECT_TRUE(Active("ExtiWindow"));
    // The second press must not act as a toggle: the dialog stays open, and nothing quits until
    // YES is clicked.
    PressBack();
    EXPECT_TRUE(Active("ExtiWindow"));
    EXPECT_FALSE(engine->quitRequested());
    Click("NO");
    EXPECT_FALSE(Active("ExtiWindow"));
    EXPECT_FALSE(engine->quitRequested());
    PressBack();
    Click("YES");
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MainScreenTest, StartUnpausesSeedsTheSaveAndFollowsTheMusicSwitch) {
    // Time is left frozen, as after a paused level, so the menu's own start has to set it running.
    engine::Time::timeScale(0);
    Load("Menu", BuildMenuScene);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The fallback of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isFirstTime", -1), 0);
    EXPECT_TRUE(Active("bgMusic"));

    ProfileManager::setttings->MusicIsOn(false);
    // Registered under a second name, so the scene is built again and its start reads the changed
    // music switch.
    Load("Menu2", BuildMenuScene);
    EXPECT_FALSE(Active("bgMusic"));
}

}  // namespace
