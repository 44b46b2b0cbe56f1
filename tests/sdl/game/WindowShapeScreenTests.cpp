// The real window at the shapes players use, each screen captured through the engine and checked: every
// control a player can press is drawn inside the picture, where its rectangle says, and on no other.
#include "CapturedFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "data/ProfileManager.h"
#include "platform/backend/sdl/window/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/ModalWindow.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "store/StoreTabs.h"

namespace {

// Opens the game afresh at four window sizes and walks it through the menu, two store tabs, the
// briefing, play and the pause window. At each stop it captures a picture and compares it with the
// rectangles of the live controls, so layout and drawing are checked against each other. The
// fixture owns one engine at a time; a window has to be opened before a scene, and a scene before
// any check.
constexpr int kShapeSettleFrames = 30;
// Controls that only touch within a pixel do not count as lying on each other.
constexpr float kTouchPixels = 1;
// A control is drawn when its rectangle holds both light and dark: a face and a caption, an icon, a map.
constexpr int kDrawnContrast = 60;

struct Shape {
    int width;
    int height;
};
// The last two are the same size turned on its side, so both a very wide and a very tall layout
// are covered.
constexpr Shape kShapes[] = {{800, 600}, {1280, 800}, {2340, 1080}, {1080, 2340}};

class WindowShapeScreen : public ::testing::Test {
protected:
    void TearDown() override {
        engine_.reset();
        ProfileManager::ResetForNewProcess();
    }

    void OpenWindow(Shape shape) {
        // The test calls this once per shape, so the previous engine is destroyed before the next
        // backend is created; otherwise both would be alive until the assignment further down.
        engine_.reset();
        engine::PlayerPrefs::Use(engine::MakeMemoryPrefStore());
        ProfileManager::ResetForNewProcess();
        engine::sdl::SdlBackendOptions options;
        options.window.width = shape.width;
        options.window.height = shape.height;
        options.window.vsync = false;
        options.scripted = true;
        std::string error;
        auto backend = engine::sdl::SdlBackend::Create(options, error);
        ASSERT_NE(backend, nullptr) << error;
        CommandLine command;
        command.dataDir = std::string(EMBER_SDL_CAPTURE_DIR) + "/shapes-data";
        std::filesystem::create_directories(command.dataDir);
        engine_ = std::make_unique<engine::Engine>(std::move(backend), engine::EngineOptions{.dataPath = command.dataDir});
        SetUpGame(*engine_, command);
    }

    // Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    // The returned scene is the one active after the settling frames.
    engine::Scene& Open(const char* scene) {
        EXPECT_TRUE(engine_->Scenes().SwitchNow(scene));
        Frames(kShapeSettleFrames);
        return *engine_->Scenes().activeScene();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->Frame();
    }

    // Switches every object of that name, not just the first; a name that matches nothing changes
    // nothing and reports no failure.
    static void Show(engine::Scene& scene, const char* name, bool active) {
        for (const auto& object : scene.objects()) {
            if (object->name() == name) object->SetActive(active);
        }
    }

    Picture Capture(const std::string& name) {
        // Callers switch windows on and off just before capturing, so these frames run with the
        // new state before the picture is taken.
        Frames(2);
        return CaptureFrame(*engine_, std::string(EMBER_SDL_CAPTURE_DIR) + "/" + name + ".png");
    }

    // Every pressable control: inside the picture, drawn there, and over no other pressable control.
    void ExpectControlsLaidOut(const std::string& name, Shape shape) {
        engine::Scene& scene = *engine_->Scenes().activeScene();
        const Picture picture = Capture(name);
        // Control rectangles are compared with picture pixels one to one below, which only makes
        // sense when the picture has the window's size.
        ASSERT_EQ(picture.width, shape.width) << name;
        ASSERT_EQ(picture.height, shape.height) << name;
        std::vector<const engine::GameObject*> controls;
        for (const engine::Selectable* control : scene.FindObjectsOfType<engine::Selectable>()) {
            const engine::GameObject& object = control->gameObject();
            // Controls without a screen rectangle are left out, and so are those the modal window
            // check rules out, since a window on top may rightly cover them.
            if (object.GetComponent<engine::RectTransform>() && engine::ModalWindow::Reaches(scene, object)) controls.push_back(&object);
        }
        // With no controls the loop below would pass without having checked anything.
        ASSERT_FALSE(controls.empty()) << name;
        for (size_t i = 0; i < controls.size(); ++i) {
            const engine::Rect rect = controls[i]->GetComponent<engine::RectTransform>()->ScreenRect();
            SCOPED_TRACE(name + ": " + controls[i]->name());
            EXPECT_GE(rect.x, -1);
            EXPECT_GE(rect.y, -1);
            EXPECT_LE(rect.x + rect.width, static_cast<float>(picture.width) + 1);
            EXPECT_LE(rect.y + rect.height, static_cast<float>(picture.height) + 1);
            EXPECT_GT(Contrast(picture, rect), kDrawnContrast) << "nothing drawn where the control stands";
            // Starting after i compares each pair once and never a control with itself.
            for (size_t j = i + 1; j < controls.size(); ++j) {
                // A control nested in another is expected to lie on it, so parent and child pairs
                // are exempt, whichever of the two comes first.
                if (controls[i]->transform().IsChildOf(controls[j]->transform()) || controls[j]->transform().IsChildOf(controls[i]->transform())) continue;
                EXPECT_FALSE(rect.Overlaps(controls[j]->GetComponent<engine::RectTransform>()->ScreenRect(), kTouchPixels))
                    << "lies on " << controls[j]->name();
            }
        }
    }

    // The showroom's stand shows whole in the middle of its picture: the pedestal's gold top lies across the
    // picture's centre line, and its middle within a sixth of the picture's width from it.
    void ExpectStandInView(const std::string& name, const char* place) {
        engine::Scene& scene = *engine_->Scenes().activeScene();
        const Picture picture = Capture(name);
        const engine::GameObject* shown = scene.Find(place);
        ASSERT_NE(shown, nullptr) << place;
        const engine::Rect rect = shown->GetComponent<engine::RectTransform>()->ScreenRect();
        // Clamping keeps the pixel reads inside the picture. A rectangle wholly outside it leaves
        // an empty range, finds no gold and fails the count below.
        const int x0 = std::clamp(static_cast<int>(rect.x), 0, picture.width);
        const int x1 = std::clamp(static_cast<int>(rect.x + rect.width), 0, picture.width);
        const int y0 = std::clamp(static_cast<int>(rect.y), 0, picture.height);
        const int y1 = std::clamp(static_cast<int>(rect.y + rect.height), 0, picture.height);
        double sumX = 0;
        int gold = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::ivec3 c = picture.At(x, y);
                // Gold means red clearly above green and green clearly above blue: (200, 150, 60)
                // counts, while any grey fails because its channels are equal.
                if (c.r > 110 && c.r > c.g + 25 && c.g > c.b + 25) {
                    sumX += x;
                    ++gold;
                }
            }
        }
        // At least a twentieth of the rectangle must be gold, so about 1500 pixels for 200x150.
        // Stopping here also keeps the division below from dividing by zero.
        ASSERT_GT(gold, static_cast<int>(rect.width * rect.height * 0.05f)) << name << ": the pedestal is out of view";
        const double middle = sumX / gold;
        // For a rectangle starting at x 100 and 300 wide, the centre is 250 and the average gold
        // column may lie from 200 to 300.
        EXPECT_NEAR(middle, rect.x + rect.width * 0.5, rect.width / 6.0) << name << ": the stand is off to one side";
    }

    // Returns the gap between the lightest and darkest pixel. Two pixels are trimmed from each
    // side so that the surroundings at the edge don't count as contrast. A rectangle off the
    // picture, or too small to survive the trim, leaves the starting values in place and gives
    // -765, which fails the caller's check.
    static int Contrast(const Picture& picture, const engine::Rect& rect) {
        const int x0 = std::clamp(static_cast<int>(rect.x) + 2, 0, picture.width);
        const int y0 = std::clamp(static_cast<int>(rect.y) + 2, 0, picture.height);
        const int x1 = std::clamp(static_cast<int>(rect.x + rect.width) - 2, 0, picture.width);
        const int y1 = std::clamp(static_cast<int>(rect.y + rect.height) - 2, 0, picture.height);
        int lightest = 0;
        int darkest = 255 * 3;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                lightest = std::max(lightest, picture.Brightness(x, y));
                darkest = std::min(darkest, picture.Brightness(x, y));
            }
        }
        return lightest - darkest;
    }

    // Null until OpenWindow succeeds. Scene references handed out by Open belong to this engine's
    // scenes, so they must not be kept across shapes.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(WindowShapeScreen, EveryScreenKeepsItsControlsDrawnInsideTheWindowAndApart) {
    for (const Shape shape : kShapes) {
        const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(size);
        OpenWindow(shape);
        // A failed ASSERT inside OpenWindow only leaves that function, so without this check the
        // test would go on with a null engine.
        if (HasFatalFailure()) return;
        Open("Menu");
        ExpectControlsLaidOut("shape-" + size + "-menu", shape);
        Open("Store");
        ExpectControlsLaidOut("shape-" + size + "-store", shape);
        ExpectStandInView("shape-" + size + "-store-stand", "WeaponsTab/weaponsOrder/weapon_1");
        engine_->Scenes().activeScene()->FindObjectOfType<StoreTabs>()->OnClick(3);
        // The tab was switched within the open scene, without Open and its settling frames, so
        // they are run here.
        Frames(kShapeSettleFrames);
        ExpectControlsLaidOut("shape-" + size + "-supplies", shape);
        ExpectStandInView("shape-" + size + "-supplies-stand", "SupplyTab/ArmorOffer/ShowArmor");
        engine::Scene& level = Open("Game");
        ExpectControlsLaidOut("shape-" + size + "-briefing", shape);
        // The briefing's box is hidden and the play controls are shown directly, so the layout is
        // checked without playing up to that state. Both buy buttons are switched on too, so that
        // they are measured along with the rest.
        Show(level, "dialogueBox", false);
        Show(level, "PlayWindow", true);
        Show(level, "buyAmmo", true);
        Show(level, "buyHealth", true);
        ExpectControlsLaidOut("shape-" + size + "-play", shape);
        // Hidden first, so that the play window's controls aren't captured together with those of
        // the pause window.
        Show(level, "PlayWindow", false);
        Show(level, "PausedWindow", true);
        ExpectControlsLaidOut("shape-" + size + "-paused", shape);
    }
}

}  // namespace
