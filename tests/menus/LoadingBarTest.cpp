// The loading window's bar follows its background load from empty to the last step before the switch.
#include <atomic>
#include <vector>

#include "EngineFixture.h"
#include "menus/LoadingScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Graphic.h"

namespace {

// Shows a loading window in one scene, samples its bar before every frame and checks that the
// samples start empty, never fall and end nearly full as the second scene takes over.
class LoadingBarTest : public EngineFixture {};

TEST_F(LoadingBarTest, TheBarFillsWithTheLoadUntilTheNextSceneTakesOver) {
    // The preparing step is part of the background load and may run off the main thread, hence the
    // atomic counter.
    std::atomic<int> prepared{0};
    engine->Scenes().Register("Next", {[&] { ++prepared; }, [](engine::Scene& scene) { scene.CreateObject("NextThing"); }});
    engine::Image* bar = nullptr;
    engine::GameObject* loadingWindow = nullptr;
    LoadScene("First", [&](engine::Scene& scene) {
        engine::GameObject& window = scene.CreateObject("LoadingWindow");
        engine::GameObject& barObject = scene.CreateObject("Bar", window);
        auto& image = barObject.AddComponent<engine::Image>();
        image.fillAmount = 0;
        window.AddComponent<LoadingScreen>().bar = &image;
        // Hidden until the test has named the target scene, because showing the window is what
        // starts the load.
        window.SetActive(false);
        bar = &image;
        loadingWindow = &window;
    });
    ASSERT_TRUE(bar && loadingWindow);
    LoadingScreen::sceneName = "Next";
    loadingWindow->SetActive(true);
    std::vector<float> fills;
    // The bar belongs to the first scene, so it is read only while that scene is active. The limit
    // of 60 frames turns a load that never ends into a failed check and not an endless loop.
    for (int frame = 0; frame < 60 && engine->Scenes().activeSceneName() == "First"; ++frame) {
        fills.push_back(bar->fillAmount);
        Frames(1);
    }
    EXPECT_EQ(engine->Scenes().activeSceneName(), "Next");
    EXPECT_EQ(prepared.load(), 1);
    // With fewer than three samples the check for a steady rise would prove next to nothing.
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fills.front(), 0.0f);
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << "frame " << i;
    // The last frame before the switch shows the load all but done.
    EXPECT_GT(fills.back(), 0.75f) << "the bar never filled";
}

}  // namespace
