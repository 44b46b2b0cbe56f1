// The level's windows: pause, completion, failure, loading, and the mission briefing.
#include <string>

#include "level/CompleteScerrn.h"
#include "level/Dialogue.h"
#include "level/DialogueManager.h"
#include "level/FailedScreen.h"
#include "level/GameController.h"
#include "level/PausedScreen.h"
#include "platform/engine/Audio.h"
#include "platform/engine/ui/ModalWindow.h"
#include "scenes/KeyShortcut.h"
#include "scenes/GameSceneParts.h"
#include "scenes/UiKit.h"

namespace gamescene {

namespace {

// A result window holds its tally and two rows of buttons; the pause window only the buttons.
constexpr engine::Vec2 kResultWindowSize{640, 580};
constexpr engine::Vec2 kPauseWindowSize{640, 340};
constexpr engine::Vec2 kButtonSize{240, 64};
// Distance from one button row to the next. With buttons 64 high it leaves a gap of 16, so it must
// stay above the button height or the rows overlap.
constexpr float kButtonRowStep = 80;
constexpr float kBottomMargin = 40;
constexpr float kTallyTop = 110;
// The rows are 40 high, so this step leaves 6 between them. The five rows of a tally start at 110
// and the last is at 110 + 4 * 46 = 294.
constexpr float kTallyStep = 46;

// Buttons two to a row, filling upwards from the panel's bottom edge; a lone last button is centred.
template <class Screen>
void MakeActionButtons(engine::GameObject& panel, Screen& screen, std::initializer_list<const char*> words) {
    // Rounds up, so an odd count still gets a row for its last word: three words and four words
    // both give 2 rows.
    const int rows = static_cast<int>((words.size() + 1) / 2);
    int index = 0;
    for (const char* word : words) {
        const int row = index / 2;
        // True just for the last word of an odd-length list. With three words, index 2 is even and
        // 2 + 1 equals the size, so that button takes x = 0.
        const bool alone = index % 2 == 0 && index + 1 == static_cast<int>(words.size());
        // At 130 either side of the centre, two buttons 240 wide stand 260 apart, which leaves 20
        // between them.
        const float x = alone ? 0.0f : (index % 2 == 0 ? -130.0f : 130.0f);
        // Negative y moves up from the bottom edge. With two rows, row 0 is at -40 - 80 = -120 and
        // row 1 at -40, so the words read top to bottom and the last row rests on the margin
        // however many rows there are.
        const float y = -kBottomMargin - kButtonRowStep * static_cast<float>(rows - 1 - row);
        // One word serves as the caption, the start of the object's name ("RESUMEButton") and the
        // action passed to OnClick. Rewording a caption here therefore also changes what the
        // screen receives.
        ui::BindWord(ui::MakeButton(panel, std::string(word) + "Button", word, ui::kBottom, {x, y}, kButtonSize), screen,
                     &Screen::OnClick, word);
        ++index;
    }
}

// Makes the caption and the value as two texts on one line and returns just the value, which shows
// "00" until something writes to it. The caption needs no handle because it stays as built.
engine::Text& MakeRow(engine::GameObject& panel, const std::string& name, const std::string& caption, float y) {
    ui::MakeText(panel, name + "Caption", caption, ui::kTop, {-110, y}, {260, 40}, 28, engine::TextAnchor::MiddleLeft);
    return ui::MakeText(panel, name, "00", ui::kTop, {150, y}, {160, 40}, 30, engine::TextAnchor::MiddleRight, ui::kAccentText);
}

// A template because it asks nothing of the screen but these five text fields, so the completion
// and failure screens can share it without a common base. It stores the address of each value text
// in the screen; the texts themselves are children of the panel.
template <class Screen>
void MakeTally(engine::GameObject& panel, Screen& screen, const char* rewardCaption) {
    screen.TxtKills = &MakeRow(panel, "TxtKills", "KILLS", kTallyTop);
    screen.TxtTime = &MakeRow(panel, "TxtTime", "TIME", kTallyTop + kTallyStep);
    screen.TxtHeadShots = &MakeRow(panel, "TxtHeadShots", "HEAD SHOTS", kTallyTop + kTallyStep * 2);
    screen.TxtKillsReward = &MakeRow(panel, "TxtKillsReward", "CASH", kTallyTop + kTallyStep * 3);
    screen.TxtMissionReward = &MakeRow(panel, "TxtMissionReward", rewardCaption, kTallyTop + kTallyStep * 4);
}

// Returns the full-size backdrop, not the panel, because the backdrop carries the modal component
// and hiding it hides the panel with it. The callers add their screen component to it and then
// look up the child by the name "Panel" to fill it, so that name must stay the same in both
// places.
engine::GameObject& MakeWindow(engine::GameObject& canvas, const std::string& name, const std::string& title, engine::Color titleColor,
                               engine::Vec2 size = kResultWindowSize) {
    engine::Image& backdrop = ui::MakeStretchedPanel(canvas, name, {0, 0, 0, 0.6f});
    backdrop.gameObject().AddComponent<engine::ModalWindow>();
    engine::Image& panel = ui::MakePanel(backdrop.gameObject(), "Panel", ui::kCenter, {0, 0}, size);
    ui::MakeText(panel.gameObject(), "TxtTitle", title, ui::kTop, {0, 50}, {600, 60}, 46, engine::TextAnchor::MiddleCenter, titleColor);
    return backdrop.gameObject();
}

}  // namespace

// Each of the three result windows goes through the same steps: build it, add its screen
// component, fill the panel, hand the window to the controller and switch it off. The screen has
// to exist before the buttons and tally, since they are bound to it or stored in it.
void BuildResultWindows(engine::GameObject& canvas, GameController& controller) {
    engine::GameObject& paused = MakeWindow(canvas, "PausedWindow", "PAUSED", ui::kTextColor, kPauseWindowSize);
    auto& pausedScreen = paused.AddComponent<PausedScreen>();
    // Sends the same word as the RESUME button, so key and button take one path through
    // PausedScreen. KeyShortcut ignores the frame in which it was enabled, so the Escape press
    // that opens this window does not close it again.
    AddKeyShortcut(paused, engine::KeyCode::Escape, pausedScreen, &PausedScreen::OnClick, "RESUME");
    MakeActionButtons(paused.transform().Find("Panel")->gameObject(), pausedScreen, {"RESUME", "RESTART", "HOME", "STORE"});
    controller.PausedWindow = &paused;
    paused.SetActive(false);

    engine::GameObject& complete = MakeWindow(canvas, "CompleteWindow", "MISSION COMPLETE", ui::kAccentText);
    auto& sound = complete.AddComponent<engine::AudioSource>();
    sound.clip = "complete";
    auto& completeScreen = complete.AddComponent<CompleteScerrn>();
    engine::GameObject& completePanel = complete.transform().Find("Panel")->gameObject();
    MakeTally(completePanel, completeScreen, "GOLD");
    MakeActionButtons(completePanel, completeScreen, {"NEXT", "RESTART", "HOME", "STORE"});
    controller.CompleteWindow = &complete;
    complete.SetActive(false);

    engine::GameObject& failed = MakeWindow(canvas, "FailedWindow", "MISSION FAILED", {0.9f, 0.3f, 0.25f, 1});
    auto& failedScreen = failed.AddComponent<FailedScreen>();
    engine::GameObject& failedPanel = failed.transform().Find("Panel")->gameObject();
    MakeTally(failedPanel, failedScreen, "GOLD");
    // Three words, so STORE is the lone last one and sits centred under RESTART and HOME.
    MakeActionButtons(failedPanel, failedScreen, {"RESTART", "HOME", "STORE"});
    controller.FailedWindow = &failed;
    failed.SetActive(false);

    engine::GameObject& loading = ui::MakeLoadingWindow(canvas);
    // The loading window comes from the shared UI kit, so it gets its modal component here instead
    // of in MakeWindow. Its active state is left as the kit returned it.
    loading.AddComponent<engine::ModalWindow>();
    controller.LoadingWindow = &loading;
}

// The dialogue and its manager live on a "Briefing" object, while the visible box is a separate
// child of the canvas. Hiding the box therefore leaves the manager active.
void BuildBriefing(engine::GameObject& canvas, engine::GameObject& enemies) {
    engine::GameObject& briefing = canvas.scene().CreateObject("Briefing", canvas);
    auto& dialogue = briefing.AddComponent<Dialogue>();
    dialogue.name = "Captain Reyes";
    dialogue.sentences = {
        "Hostile soldiers hold the compound ahead of you.",
        "Take them down before they call in reinforcements; head shots pay best.",
        "Stock up on ammunition and health kits from the field shop if you run low.",
    };
    auto& manager = briefing.AddComponent<DialogueManager>();
    manager.dialogue = &dialogue;
    // This is the holder of the enemies, not a single one, so the manager has one object through
    // which to reach them all.
    manager.enemy = &enemies;

    engine::Image& box = ui::MakePanel(canvas, "dialogueBox", ui::kBottom, {0, -40}, {900, 250});
    engine::GameObject& boxObject = box.gameObject();
    manager.dialogueBox = &boxObject;
    manager.nameText = &ui::MakeText(boxObject, "nameText", "", ui::kTopLeft, {30, 20}, {400, 40}, 30, engine::TextAnchor::MiddleLeft, ui::kAccentText);
    ui::MakeText(boxObject, "TxtObjectiveLabel", "TARGET", ui::kTopRight, {-150, 20}, {120, 40}, 24, engine::TextAnchor::MiddleRight);
    manager.missionObjective = &ui::MakeText(boxObject, "missionObjective", "", ui::kTopRight, {-30, 20}, {120, 40}, 28,
                                             engine::TextAnchor::MiddleRight, ui::kAccentText);
    manager.dialogueText = &ui::MakeText(boxObject, "dialogueText", "", ui::kTopLeft, {30, 70}, {840, 100}, 28,
                                         engine::TextAnchor::UpperLeft);
    engine::Button& next = ui::MakeButton(boxObject, "DisplayNextSentence", "CONTINUE", ui::kBottomRight, {-30, -20}, {220, 56});
    ui::BindCall(next, manager, &DialogueManager::DisplayNextSentence, "DisplayNextSentence");
    engine::Button& skip = ui::MakeButton(boxObject, "GoToPlayMode", "SKIP", ui::kBottomLeft, {30, -20}, {160, 56}, ui::kSecondaryButtonColor);
    // A press on skip has two handlers: this call to the manager and the listener below that hides
    // the box. The listener keeps a Ref by value, because the local reference to the box ends with
    // this function while the button lives on.
    ui::BindCall(skip, manager, &DialogueManager::GoToPlayMode, "GoToPlayMode");
    // Skipping starts play at once, so the briefing's box goes too instead of covering the HUD.
    skip.onClick.AddListener([box = engine::Ref<engine::GameObject>(boxObject)] { engine::SetActive(box, false); });
    // Return, Space or the pad's A go on; Escape or B skip.
    auto& modal = boxObject.AddComponent<engine::ModalWindow>();
    modal.submit = &next.gameObject();
    modal.cancel = &skip.gameObject();
}

}  // namespace gamescene
