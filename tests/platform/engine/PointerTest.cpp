// Pointer presses reach the topmost active widget; overlays and disabled buttons behave as players expect.
#include "EngineFixture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "scenes/UiKit.h"

namespace {

// Plays pointer presses into a headless engine and counts who receives them. The tests build a
// canvas with the UI helpers, then Press sets the input state and runs the frames that deliver it.
// An overlay is asked before the widgets, and among widgets the topmost active one takes the
// press.
class ClickCounter : public engine::Component {
public:
    int clicks = 0;
    void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }
};

class Card : public engine::PointerOverlay {
public:
    bool up = true;
    int presses = 0;
    // Ignores the position, so while it is up the card claims the whole screen.
    bool ClaimsPointer(engine::Vec2) const override { return up; }
    void OnPointerPressed(engine::Vec2) override { ++presses; }
    std::string OverlayName() const override { return "AdCard"; }
};

class PointerTest : public EngineFixture {
protected:
    // A click takes two frames, one with the button going down and one with it released. The input
    // is held by reference, so each change is in place when the next frame reads it.
    void Press(engine::Vec2 at) {
        auto& input = engine->CurrentInput();
        input.pointerPosition = at;
        input.pointerDown[0] = input.pointerHeld[0] = true;
        Frames(1);
        input.pointerHeld[0] = false;
        input.pointerUp[0] = true;
        Frames(1);
    }
};

TEST_F(PointerTest, TopmostInteractableButtonTakesTheClick) {
    int below = 0, above = 0;
    engine::Button* top = nullptr;
    ClickCounter* sound = nullptr;
    LoadScene("s", [&](engine::Scene& scene) {
        auto& canvas = ui::MakeCanvas(scene);
        ui::MakeButton(canvas, "Below", "B", ui::kCenter, {0, 0}, {200, 100}).onClick.AddListener([&] { ++below; });
        // Same place and size as "Below" but made later, which puts it on top.
        top = &ui::MakeButton(canvas, "Above", "A", ui::kCenter, {0, 0}, {200, 100});
        top->onClick.AddListener([&] { ++above; });
        sound = &top->gameObject().AddComponent<ClickCounter>();
    });
    const engine::Vec2 centre{640, 400};
    Press(centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(sound->clicks, 1) << "other components on the button hear the click";

    top->interactable = false;
    Press(centre);
    EXPECT_EQ(above, 1) << "a disabled button swallows the press without acting";
    EXPECT_EQ(below, 0);

    top->gameObject().SetActive(false);
    Press(centre);
    EXPECT_EQ(below, 1) << "an inactive widget takes nothing";
}

TEST_F(PointerTest, OverlayTakesEveryPressFirst) {
    int clicks = 0;
    LoadScene("s", [&](engine::Scene& scene) {
        auto& canvas = ui::MakeCanvas(scene);
        ui::MakeButton(canvas, "Play", "PLAY", ui::kCenter, {0, 0}, {200, 100}).onClick.AddListener([&] { ++clicks; });
    });
    Card card;
    // The engine is handed a local object, so the card is removed again before it goes out of
    // scope.
    engine->AddOverlay(card);
    // Asks for the hit directly, without a press, so the counters stay at zero.
    const auto hit = engine::EventSystem::Raycast(*engine->Scenes().activeScene(), {640, 400}, engine->overlays());
    EXPECT_EQ(hit.Describe(), "AdCard");
    Press({640, 400});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(card.presses, 1);
    card.up = false;
    Press({640, 400});
    EXPECT_EQ(clicks, 1);
    engine->RemoveOverlay(card);
}

TEST_F(PointerTest, LayoutScalesFromReferenceScreen) {
    engine::RectTransform* rect = nullptr;
    LoadScene("s", [&](engine::Scene& scene) {
        auto& canvas = ui::MakeCanvas(scene);
        rect = ui::MakeButton(canvas, "Corner", "", ui::kBottomRight, {-20, -20}, {200, 100}).gameObject().GetComponent<engine::RectTransform>();
    });
    const engine::Rect reference = rect->ScreenRect();
    // The button's far corner lies 20 units in from the bottom right, so its left edge is at 1280
    // - 20 - 200 = 1060 and its top at 680.
    EXPECT_FLOAT_EQ(reference.x, 1280 - 20 - 200);
    EXPECT_FLOAT_EQ(reference.y, 800 - 20 - 100);
    // Twice the reference size in both directions, so everything scales by 2: the left edge moves
    // to 2120 and the width grows from 200 to 400.
    headless->SetResolution(2560, 1600, false);
    const engine::Rect doubled = rect->ScreenRect();
    EXPECT_FLOAT_EQ(doubled.x, 2 * reference.x);
    EXPECT_FLOAT_EQ(doubled.width, 400);
}

}  // namespace
