// Each new press of Z asks for one numbered capture at 1280x800, drawn off screen so the player's
// window stays as it is; the number lives in the save.
#include "EngineFixture.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "tools/TakeScreenShots.h"

namespace {

// Presses Z on a headless engine and reads the file names of the captures its null renderer was
// asked for. The counter saved under "number" supplies the number in the name and goes up by one
// with each press, so a test can seed or delete it between presses.
class TakeScreenShotsTest : public EngineFixture {
protected:
    TakeScreenShotsTest() {
        // Set before the scene loads, so the component starts with an in-memory store.
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        LoadScene("s", [](engine::Scene& scene) { scene.CreateObject("Tools").AddComponent<TakeScreenShots>(); });
    }
    void HoldZ(int frames) {
        auto& input = engine->CurrentInput();
        input.keysDown.insert(engine::KeyCode::Z);
        input.keysHeld.insert(engine::KeyCode::Z);
        Frames(frames);
        input.keysHeld.erase(engine::KeyCode::Z);
        // One frame with the key released lets the next HoldZ count as a new press.
        Frames(1);
    }
    const std::vector<std::string>& Requests() { return headless->nullRenderer().captureRequests; }
};

TEST_F(TakeScreenShotsTest, EachPressCapturesOnceWithTheNextNumberAndLeavesTheWindowAlone) {
    headless->SetResolution(1920, 1080, true);
    HoldZ(30);
    // Thirty held frames must yield one request.
    ASSERT_EQ(Requests(), (std::vector<std::string>{"ScreenShot-1280X800-0.png"}));
    EXPECT_EQ(engine::Screen::width(), 1920);
    EXPECT_TRUE(engine::Screen::fullScreen());
    HoldZ(1);
    EXPECT_EQ(Requests().back(), "ScreenShot-1280X800-1.png");
    // Captures 0 and 1 are taken, so the save holds 2, the number for the next one.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("number"), 2);
}

TEST_F(TakeScreenShotsTest, DeletingTheCounterRestartsAtZero) {
    engine::PlayerPrefs::SetInt("number", 41);
    HoldZ(1);
    EXPECT_EQ(Requests().back(), "ScreenShot-1280X800-41.png");
    engine::PlayerPrefs::DeleteKey("number");
    HoldZ(1);
    EXPECT_EQ(Requests().back(), "ScreenShot-1280X800-0.png");
}

}  // namespace
