// Routines wait in game time, for frames, for loads and for pool work; they stop with their object.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Scene.h"

namespace {

// Drives coroutines, delayed calls and pool work by stepping frames by hand, and checks on which
// frame each one resumes. The component's routines append the current frame number to a shared
// vector, so a test reads the timing from its size and contents. A routine is created by calling
// the method and handed to StartCoroutine, which runs it to its first wait. Later steps happen
// inside Frames, so the expected counts rest on 60 frames making one second.
class Waiter : public engine::Component {
public:
    std::vector<int64_t> stepsAt;

    engine::Routine WaitSeconds(float seconds) {
        stepsAt.push_back(engine::Time::frameCount());
        co_await engine::WaitForSeconds{seconds};
        stepsAt.push_back(engine::Time::frameCount());
    }
    engine::Routine EveryFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            stepsAt.push_back(engine::Time::frameCount());
            co_await engine::NextFrame{};
        }
    }
    engine::Routine PoolSleep(int milliseconds) {
        co_await engine::SleepOnThreadPool(milliseconds);
        stepsAt.push_back(engine::Time::frameCount());
        mainThreadAfterPool = std::this_thread::get_id();
    }
    std::thread::id mainThreadAfterPool;
};

using RoutineTest = EngineFixture;

TEST_F(RoutineTest, WaitForSecondsCountsGameTimeOnly) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    auto& waiter = scene.CreateObject("w").AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.WaitSeconds(1.0f));
    ASSERT_EQ(waiter.stepsAt.size(), 1u) << "a routine runs at once up to its first wait";
    // With game time stopped, 120 frames add nothing to the wait. Back at scale 1, the full second
    // is still due: 59 frames are too few and the 60th ends it.
    engine::Time::timeScale(0);
    Frames(120);
    EXPECT_EQ(waiter.stepsAt.size(), 1u);
    engine::Time::timeScale(1);
    Frames(59);
    EXPECT_EQ(waiter.stepsAt.size(), 1u);
    Frames(1);
    EXPECT_EQ(waiter.stepsAt.size(), 2u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndDeactivationStopsRoutines) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    auto& object = scene.CreateObject("w");
    auto& waiter = object.AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.EveryFrame(10));
    Frames(3);
    EXPECT_EQ(waiter.stepsAt, (std::vector<int64_t>{0, 1, 2, 3}));
    // Switching off drops the routine for good, and switching on again does not revive it. The
    // loop had seven of its ten rounds left or pending, yet the three frames that follow add no
    // entry.
    object.SetActive(false);
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(waiter.stepsAt.size(), 4u);
    EXPECT_EQ(waiter.RunningCoroutines(), 0);
}

TEST_F(RoutineTest, PoolSleepResumesOnMainThreadOnARepeatableFrame) {
    // With worker threads, and with none (a build without threads runs pool work inline and must not
    // sleep on the main thread), the wait ends on the same frame.
    for (const int threads : {2, 0}) {
        SCOPED_TRACE(threads);
        // The old engine is destroyed before its successor is constructed. Assignment alone would
        // build the new one first, and two would exist at once.
        engine.reset();
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(),
                                                  engine::EngineOptions{.poolThreads = threads, .dataPath = {}});
        EXPECT_EQ(engine->Pool().Inline(), threads == 0);
        engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
        auto& waiter = scene.CreateObject("w").AddComponent<Waiter>();
        engine::Time::timeScale(0);  // wall-clock waits ignore the pause
        waiter.StartCoroutine(waiter.PoolSleep(1000));
        Frames(59);
        EXPECT_TRUE(waiter.stepsAt.empty());
        Frames(1);
        ASSERT_EQ(waiter.stepsAt, (std::vector<int64_t>{60}));
        EXPECT_EQ(waiter.mainThreadAfterPool, std::this_thread::get_id());
        engine::Time::timeScale(1);
    }
}

TEST(ThreadPoolTest, APoolOfNoThreadsRunsWorkAsItIsSubmitted) {
    engine::ThreadPool pool(0);
    std::thread::id ranOn;
    auto done = pool.Submit([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The exception travels in the future and comes out at get(). Submit itself stands outside
    // EXPECT_THROW, so a throw from there would fail the test.
    auto failed = pool.Submit([] { throw std::runtime_error("no ammunition"); });
    EXPECT_THROW(failed.get(), std::runtime_error);
}

TEST_F(RoutineTest, InvokeWaitsInGameTimeAndCancelDropsIt) {
    engine::Scene& scene = LoadScene("s", [](engine::Scene&) {});
    auto& waiter = scene.CreateObject("w").AddComponent<Waiter>();
    int fired = 0;
    waiter.Invoke([&] { ++fired; }, 0.5f);
    // Half a second is 30 frames, so nothing fires after 29. The second call would be due after
    // about 6 frames, and waiting 20 shows that it was dropped and not merely late.
    Frames(29);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    waiter.Invoke([&] { ++fired; }, 0.1f);
    waiter.CancelInvoke();
    Frames(20);
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, MainThreadContextRunsPostsAtNextFrameStart) {
    std::atomic<bool> ran = false;
    std::thread poster([&] { engine->MainThread().Post([&] { ran = true; }); });
    // Joining first guarantees that the post is already queued, so the false that follows means it
    // waits for a frame.
    poster.join();
    EXPECT_FALSE(ran);
    Frames(1);
    EXPECT_TRUE(ran);
}

}  // namespace
