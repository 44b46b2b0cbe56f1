// The briefing: objective text, the typewriter one character unit a frame, and ending play in.
#include "LevelFixture.h"
#include "level/DialogueManager.h"

namespace {

// Builds a briefing in a small scene and steps it frame by frame. The manager pointer is set while
// the scene is being built, so LoadBriefing() has to come before Typed() or any other use of it.
class DialogueManagerTest : public LevelFixture {
protected:
    void LoadBriefing(std::vector<std::string> lines) {
        LoadLevel([this, lines](engine::Scene& scene, GameController&) {
            engine::GameObject& box = scene.CreateObject("dialogueBox");
            auto& dialogue = box.AddComponent<Dialogue>();
            dialogue.name = "Captain";
            dialogue.sentences = lines;
            manager = &box.AddComponent<DialogueManager>();
            manager->dialogue = &dialogue;
            manager->nameText = &scene.CreateObject("nameText", box).AddComponent<engine::Text>();
            manager->dialogueText = &scene.CreateObject("dialogueText", box).AddComponent<engine::Text>();
            manager->missionObjective = &scene.CreateObject("missionObjective", box).AddComponent<engine::Text>();
            manager->dialogueBox = &box;
            engine::GameObject& enemies = scene.CreateObject("enemy");
            // The enemies start switched off, so finding them active later shows that play has
            // begun.
            enemies.SetActive(false);
            manager->enemy = &enemies;
        });
    }
    const std::string& Typed() const { return manager->dialogueText->text; }

    DialogueManager* manager = nullptr;
};

TEST_F(DialogueManagerTest, TypesOneUnitAFrameEvenWithTimeFrozen) {
    LoadBriefing({"Go now.", "Second."});
    // Typing must go by frames, not by scaled time. The text has 7 units: one frame gives "G",
    // three more give "Go n", and the next ten run past the end without changing it.
    engine::Time::timeScale(0);
    Frames(1);
    EXPECT_EQ(manager->missionObjective->text, "00 / 03");
    EXPECT_EQ(manager->nameText->text, "Captain");
    EXPECT_EQ(Typed(), "G");
    Frames(3);
    EXPECT_EQ(Typed(), "Go n");
    Frames(10);
    EXPECT_EQ(Typed(), "Go now.");
}

TEST_F(DialogueManagerTest, PressingOnCutsOffTheSentenceAndTheLastPressStartsPlay) {
    LoadBriefing({"First sentence.", "Second.", "Third."});
    Frames(3);
    // The press drops the untyped rest of the first sentence and types the first unit of the next
    // at once, hence "S" with no frame in between.
    manager->DisplayNextSentence();
    EXPECT_EQ(Typed(), "S") << "the next sentence starts from an empty text";
    Frames(20);
    EXPECT_EQ(Typed(), "Second.");
    manager->DisplayNextSentence();
    EXPECT_TRUE(manager->dialogueBox->activeSelf());
    // Frozen first, so that the scale of 1 checked below can only come from the press that ends
    // the briefing.
    engine::Time::timeScale(0);
    manager->DisplayNextSentence();
    EXPECT_FALSE(manager->dialogueBox->activeSelf());
    EXPECT_TRUE(manager->enemy->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// With no sentence to show, the briefing closes by itself and starts play without any press.
TEST_F(DialogueManagerTest, AnEmptyBriefingEndsInItsFirstFrame) {
    LoadBriefing({});
    Frames(1);
    EXPECT_FALSE(manager->dialogueBox->activeSelf());
    EXPECT_TRUE(manager->enemy->activeSelf());
}

TEST_F(DialogueManagerTest, GoToPlayModeStartsPlayButLeavesTheBoxUp) {
    LoadBriefing({"One."});
    Frames(1);
    engine::Time::timeScale(0);
    manager->GoToPlayMode();
    EXPECT_TRUE(manager->enemy->activeSelf());
    // The box stays up here, whereas the last press of DisplayNextSentence() hides it.
    EXPECT_TRUE(manager->dialogueBox->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Frame by frame: "a", the accented letter, the whole face, no visible change, then "b". Half a
// face never shows. The literal is split before "b" because a hex escape would otherwise take that
// letter as another digit.
TEST_F(DialogueManagerTest, CharactersOutsideTheBasicPlaneTakeTwoFramesAndStayWhole) {
    // "a", e-acute (one unit), a grinning face (two units), "b".
    LoadBriefing({"a\xC3\xA9\xF0\x9F\x98\x80" "b"});
    Frames(1);
    EXPECT_EQ(Typed(), "a");
    Frames(2);
    EXPECT_EQ(Typed(), "a\xC3\xA9\xF0\x9F\x98\x80");
    Frames(1);
    EXPECT_EQ(Typed(), "a\xC3\xA9\xF0\x9F\x98\x80") << "the face's second unit is a frame of its own";
    Frames(1);
    EXPECT_EQ(Typed(), "a\xC3\xA9\xF0\x9F\x98\x80" "b");
}

}  // namespace
