// Plays a briefing: types each sentence out a character a frame, then starts play and asks for an interstitial.
#pragma once

#include <queue>
#include <string>

#include "level/Dialogue.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"

class DialogueManager : public engine::Component {
public:
    engine::Ref<Dialogue> dialogue;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> dialogueText;
    engine::Ref<engine::Text> missionObjective;
    engine::Ref<engine::GameObject> dialogueBox;
    engine::Ref<engine::GameObject> enemy;
    std::queue<std::string> sentences;

    void Start() override;

    void StartDialogue();
    void DisplayNextSentence();
    void EndDialogue();
    void GoToPlayMode();
    void showAd();

private:
    // Frame-counted, not timed: it keeps typing while the time scale is 0.
    engine::Routine TypeSentence(std::string sentence);
};
