// Every screen at the window shapes players use: phones both ways up, a small window, a wide monitor.
// What a player can press stays inside the window and never lies on top of another control.
#include <string>
#include <utility>
#include <vector>

#include "level/LevelFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "scenes/GameScenes.h"

namespace {

// Opens the menu, the store and the game's windows at several resolutions and checks the layout of
// whatever can be pressed at that moment. The resolution is set before a scene is opened, and the
// scene then runs two frames before its rectangles are read. Pressable gathers the controls, and
// ExpectLaidOut compares them with the canvas area and with each other. All rectangles are in
// canvas units, not window pixels.
constexpr std::pair<int, int> kShapes[] = {{800, 600}, {1280, 800}, {2340, 1080}, {1080, 2340}};

// Rectangles that only touch within this many canvas units do not count as lying on each other.
constexpr float kTouch = 0.5f;

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

class WindowShapesTest : public LevelFixture {
protected:
    void SetUp() override { RegisterGameScenes(engine->Scenes()); }

    engine::Scene& Open(const char* scene) {
        engine->Scenes().SwitchNow(scene);
        Frames(2);
        return *engine->Scenes().activeScene();
    }

    // A missing name fails the test here instead of crashing on a null object, but the fatal
    // assertion leaves only this function, so the caller carries on.
    static void Show(engine::Scene& scene, const char* name, bool active = true) {
        engine::GameObject* object = Named(scene, name);
        ASSERT_NE(object, nullptr) << name;
        object->SetActive(active);
    }

    // The controls a player can press now: active and interactable, under no other open window.
    static std::vector<const engine::Selectable*> Pressable(engine::Scene& scene) {
        std::vector<const engine::Selectable*> controls;
        for (const engine::Selectable* control : scene.FindObjectsOfType<engine::Selectable>()) {
            const engine::GameObject& object = control->gameObject();
            if (object.activeInHierarchy() && object.GetComponent<engine::RectTransform>() && engine::ModalWindow::Reaches(scene, object)) {
                controls.push_back(control);
            }
        }
        return controls;
    }

    static void ExpectLaidOut(engine::Scene& scene, const std::string& what) {
        const engine::Rect window = engine::Canvas::CanvasArea();
        const auto controls = Pressable(scene);
        // An empty list would pass every check below without testing anything, so it counts as a
        // failure.
        EXPECT_FALSE(controls.empty()) << what;
        for (size_t i = 0; i < controls.size(); ++i) {
            const engine::GameObject& a = controls[i]->gameObject();
            const engine::Rect rectA = a.GetComponent<engine::RectTransform>()->CanvasRect();
            EXPECT_TRUE(Inside(rectA, window)) << what << ": '" << a.name() << "' reaches off the window";
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const engine::GameObject& b = controls[j]->gameObject();
                // A control nested in another lies on it by design, so such pairs are exempt at
                // any depth of nesting.
                if (a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform())) continue;
                EXPECT_FALSE(rectA.Overlaps(b.GetComponent<engine::RectTransform>()->CanvasRect(), kTouch))
                    << what << ": '" << a.name() << "' and '" << b.name() << "' overlap";
            }
        }
    }
};

TEST_F(WindowShapesTest, MenuStoreAndLevelScreensKeepTheirControlsApartAndOnScreen) {
    for (const auto& [width, height] : kShapes) {
        const std::string shape = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(shape);
        headless->SetResolution(width, height, false);
        ExpectLaidOut(Open("Menu"), "menu");
        ExpectLaidOut(Open("Store"), "store");

        engine::Scene& level = Open("Game");
        ExpectLaidOut(level, "briefing");
        // The briefing goes before the play window comes up, so that the next check sees only the
        // controls of play.
        Show(level, "dialogueBox", false);
        Show(level, "PlayWindow");
        // The field shop's boxes open while the player plays.
        Show(level, "buyAmmo");
        Show(level, "buyHealth");
        ExpectLaidOut(level, "play");
        for (const char* box : {"buyAmmo", "buyHealth"}) {
            // The crosshair is looked up by name because ExpectLaidOut compares only selectable
            // controls. No tolerance is passed here, unlike in the check between controls.
            const engine::Rect rect = Named(level, box)->GetComponent<engine::RectTransform>()->CanvasRect();
            const engine::Rect crosshair = Named(level, "crosshair")->GetComponent<engine::RectTransform>()->CanvasRect();
            EXPECT_FALSE(rect.Overlaps(crosshair)) << box << " covers the crosshair";
        }
        Show(level, "PlayWindow", false);
        for (const char* window : {"PausedWindow", "CompleteWindow", "FailedWindow"}) {
            Show(level, window);
            ExpectLaidOut(level, window);
            // Each window is closed again before the next opens, so one window's controls are
            // never measured against another's.
            Show(level, window, false);
        }
    }
}

}  // namespace
