// The level's windows stand between the player and play: while one is up the player neither moves nor
// shoots, presses outside it go nowhere, keys of the windows beneath wait, and the keyboard finishes it.
#include "LevelFixture.h"
#include "scenes/GameScenes.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace {

class ModalWindowsTest : public LevelFixture {
protected:
    engine::Scene& Build() {
        engine::Scene& scene = LoadScene("Game", BuildGameScene);
        Frames(2);
        return scene;
    }

    void Key(engine::KeyCode key) {
        auto& input = engine->CurrentInput();
        input.keysDown.insert(key);
        input.keysHeld.insert(key);
        Frames(1);
        input.keysHeld.erase(key);
    }

    static engine::Vec2 CentreOf(engine::Scene& scene, const char* name) {
        return scene.Find(name)->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }

    fpskit::Weapon& WeaponInHand(engine::Scene& scene) {
        auto* carrier = scene.FindObjectOfType<fpskit::WeaponCarrier>();
        return *carrier->CurrentWeapon();
    }

    // Holds the trigger for a while; the shots the weapon took, as its loaded and reserve rounds count them.
    int ShotsWithTriggerHeld(engine::Scene& scene, int frames) {
        fpskit::Weapon& weapon = WeaponInHand(scene);
        weapon.LoadedBullets(10);
        const int before = weapon.LoadedBullets() + weapon.ReserveAmmo();
        auto& input = engine->CurrentInput();
        input.buttonsHeld.insert("Fire");
        Frames(frames);
        input.buttonsHeld.erase("Fire");
        return before - (weapon.LoadedBullets() + weapon.ReserveAmmo());
    }
};

TEST_F(ModalWindowsTest, EveryWindowOverTheLevelIsModalAndTheHudIsNot) {
    engine::Scene& scene = Build();
    for (const char* name : {"dialogueBox", "PausedWindow", "CompleteWindow", "FailedWindow", "LoadingWindow", "zoomMap"}) {
        const engine::GameObject* window = Named(scene, name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_NE(window->GetComponent<engine::ModalWindow>(), nullptr) << name;
    }
    EXPECT_EQ(scene.Find("PlayWindow")->GetComponent<engine::ModalWindow>(), nullptr);
    EXPECT_EQ(&engine::ModalWindow::Topmost(scene)->gameObject(), scene.Find("dialogueBox"));
}

TEST_F(ModalWindowsTest, WhileTheBriefingIsUpTheTriggerAndTheHudButtonsDoNothing) {
    engine::Scene& scene = Build();
    EXPECT_EQ(ShotsWithTriggerHeld(scene, 30), 0);
    // The HUD's fire button lies outside the briefing: a press there reaches no control.
    const engine::PointerHit hit = engine::EventSystem::Raycast(scene, CentreOf(scene, "FireButton"), {});
    EXPECT_EQ(hit.handler, nullptr);
    EXPECT_EQ(engine::EventSystem::Raycast(scene, CentreOf(scene, "DisplayNextSentence"), {}).handler,
              scene.Find("DisplayNextSentence"));

    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(scene.Find("dialogueBox"));
    // Long enough for the reload that drawing an empty weapon starts.
    EXPECT_GT(ShotsWithTriggerHeld(scene, 240), 0);
}

TEST_F(ModalWindowsTest, ReturnAndSpaceGoOnThroughTheBriefingWithoutPausingOrJumping) {
    engine::Scene& scene = Build();
    auto* player = scene.FindObjectOfType<fpskit::PlayerCharacter>();
    Frames(30);
    const float groundY = player->transform().position().y;
    Key(engine::KeyCode::Return);
    Key(engine::KeyCode::Space);
    EXPECT_TRUE(scene.Find("dialogueBox"));
    EXPECT_NEAR(player->transform().position().y, groundY, 0.01f);
    Key(engine::KeyCode::Return);
    EXPECT_FALSE(scene.Find("dialogueBox"));
    EXPECT_EQ(Controller().GameState, GameStates::PLAYING);
    EXPECT_FALSE(scene.Find("PausedWindow"));
}

TEST_F(ModalWindowsTest, EscapeSkipsTheBriefingInsteadOfPausingAndTheNextEscapePauses) {
    engine::Scene& again = Build();
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(again.Find("dialogueBox"));
    EXPECT_FALSE(again.Find("PausedWindow"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(again.Find("PausedWindow"));
    EXPECT_EQ(&engine::ModalWindow::Topmost(again)->gameObject(), again.Find("PausedWindow"));
}

TEST_F(ModalWindowsTest, TheMapOpensWithMAndEscapeTakesItBackToPlay) {
    engine::Scene& scene = Build();
    Key(engine::KeyCode::Escape);
    Key(engine::KeyCode::M);
    ASSERT_TRUE(scene.Find("zoomMap"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // H belongs to the HUD beneath the map: it waits.
    EXPECT_EQ(engine::ModalWindow::Reaches(scene, *scene.Find("PlayWindow")), false);
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(scene.Find("zoomMap"));
    EXPECT_FALSE(scene.Find("PausedWindow"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
