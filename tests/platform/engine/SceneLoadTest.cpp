// Scene changes: immediate and background loads, progress, unknown names.
#include <atomic>

#include "EngineFixture.h"
#include "platform/engine/Scene.h"

namespace {

using SceneLoadTest = EngineFixture;

// Registers small scenes and checks how the scene manager moves between them. A registration holds
// an optional preparation step and a function that fills the new scene. SwitchNow sets the
// starting scene without a frame, while LoadScene and LoadSceneAsync take effect as Frames
// advances the engine. The tests watch the returned operation, the active scene's name and the
// objects in it.
TEST_F(SceneLoadTest, AsyncLoadPreparesOffMainThreadReportsProgressAndSwitches) {
    std::atomic<bool> prepared = false;
    std::thread::id preparedOn;
    engine->Scenes().Register("A", {nullptr, [](engine::Scene& s) { s.CreateObject("inA"); }});
    engine->Scenes().Register("B", {[&] {
                                        // The thread id is a plain variable, written before the
                                        // atomic flag is set and read by the test after the load
                                        // has finished.
                                        preparedOn = std::this_thread::get_id();
                                        prepared = true;
                                    },
                                    [](engine::Scene& s) { s.CreateObject("inB"); }});
    engine->Scenes().SwitchNow("A");
    auto operation = engine->Scenes().LoadSceneAsync("B");
    float lastProgress = 0;
    int frames = 0;
    // The limit of 100 frames lets a load that never finishes fail the checks below instead of
    // hanging.
    while (!operation->isDone() && frames < 100) {
        Frames(1);
        ++frames;
        EXPECT_GE(operation->progress(), lastProgress);
        lastProgress = operation->progress();
    }
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_TRUE(prepared);
    EXPECT_NE(preparedOn, std::this_thread::get_id());
    EXPECT_EQ(engine->Scenes().activeSceneName(), "B");
    EXPECT_NE(engine->Scenes().activeScene()->Find("inB"), nullptr);
    EXPECT_GT(frames, 2) << "the bar gets frames to show the progress";
}

TEST_F(SceneLoadTest, BackgroundLoadTakesTheSameFramesEveryRun) {
    engine->Scenes().Register("A", {nullptr, [](engine::Scene&) {}});
    // Preparing B takes 30 real milliseconds and A has nothing to prepare. Equal frame counts
    // therefore show that the length of a load does not depend on how fast the work was.
    engine->Scenes().Register("B", {[] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }, [](engine::Scene&) {}});
    engine->Scenes().SwitchNow("A");
    std::vector<int> framesTaken;
    for (int run = 0; run < 2; ++run) {
        auto operation = engine->Scenes().LoadSceneAsync(run == 0 ? "B" : "A");
        int frames = 0;
        while (!operation->isDone()) {
            Frames(1);
            ++frames;
        }
        framesTaken.push_back(frames);
    }
    EXPECT_EQ(framesTaken[0], framesTaken[1]);
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndCurrentSceneStays) {
    engine->Scenes().Register("A", {nullptr, [](engine::Scene& s) { s.CreateObject("inA"); }});
    engine->Scenes().SwitchNow("A");
    // An unknown name still yields an operation that can be queried, but it stays unfinished.
    // After 30 frames neither kind of load has replaced A.
    auto operation = engine->Scenes().LoadSceneAsync("Nowhere");
    engine->Scenes().LoadScene("Nowhere");
    Frames(30);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(engine->Scenes().activeSceneName(), "A");
    EXPECT_TRUE(Logged("Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings"));
}

TEST_F(SceneLoadTest, ImmediateLoadReplacesSceneAtNextFrame) {
    engine->Scenes().Register("A", {nullptr, [](engine::Scene& s) { s.CreateObject("inA"); }});
    engine->Scenes().Register("B", {nullptr, [](engine::Scene& s) { s.CreateObject("inB"); }});
    engine->Scenes().SwitchNow("A");
    // The reference tests as false once its object is destroyed, which shows that the old scene's
    // contents are gone and not just inactive.
    engine::Ref<engine::GameObject> old(engine->Scenes().activeScene()->Find("inA"));
    engine->Scenes().LoadScene("B");
    Frames(1);
    EXPECT_EQ(engine->Scenes().activeSceneName(), "B");
    EXPECT_FALSE(old);
}

}  // namespace
