#include "level/DialogueManager.h"

#include <cstddef>

#include "level/GameController.h"
#include "data/NumberFormat.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Time.h"

// Named, not anonymous: a routine's frame holds a TextUnit, and GCC rejects frames of types with
// internal linkage when several files share one compilation unit.
namespace typewriter {

struct TextUnit {
    size_t bytes;
    // A character outside the basic plane is two 16-bit units, so it takes two frames to type.
    int frames;
};

// The next character of UTF-8 text; a malformed byte counts as one unit on its own.
TextUnit NextUnit(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if (lead >= 0xF0 && lead < 0xF8) length = 4;
    else if (lead >= 0xE0) length = lead < 0xF0 ? 3 : 1;
    else if (lead >= 0xC0) length = 2;
    if (at + length > text.size()) return {1, 1};
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return {1, 1};
    }
    return {length, length == 4 ? 2 : 1};
}

}  // namespace typewriter

void DialogueManager::Start() {
    sentences = {};
    StartDialogue();
}

void DialogueManager::StartDialogue() {
    if (missionObjective) {
        const GameController* controller = GameController::Instance.get();
        const int32_t killed = controller ? controller->enemyKilled : 0;
        const int32_t total = controller ? controller->totalEnemy : GameController::DefaultTotalEnemy;
        missionObjective->text = Format00(killed) + " / " + Format00(total);
    }
    if (nameText && dialogue) nameText->text = dialogue->name;
    sentences = {};
    if (dialogue) {
        for (const std::string& sentence : dialogue->sentences) sentences.push(sentence);
    }
    DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
    if (sentences.empty()) {
        EndDialogue();
        return;
    }
    std::string sentence = std::move(sentences.front());
    sentences.pop();
    StopAllCoroutines();
    StartCoroutine(TypeSentence(std::move(sentence)));
}

void DialogueManager::EndDialogue() {
    SetActive(dialogueBox, false);
    SetActive(enemy, true);
    engine::Time::timeScale(1);
    showAd();
}

void DialogueManager::GoToPlayMode() {
    SetActive(enemy, true);
    engine::Time::timeScale(1);
}

void DialogueManager::showAd() { ads::AdService::Instance().showInterstitial(); }

engine::Routine DialogueManager::TypeSentence(std::string sentence) {
    if (dialogueText) dialogueText->text.clear();
    for (size_t at = 0; at < sentence.size();) {
        const typewriter::TextUnit unit = typewriter::NextUnit(sentence, at);
        if (dialogueText) dialogueText->text.append(sentence, at, unit.bytes);
        at += unit.bytes;
        for (int frame = 0; frame < unit.frames; ++frame) co_await engine::NextFrame{};
    }
}
