// Shots and blasts leave pooled effects: a fixed set of objects made once, shown for a moment, reused.
#include "KitFixture.h"
#include "platform/engine/render/GraphicsQuality.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/EffectPool.h"

namespace {

// Fires real shots through the fixture, or calls the pool directly, and checks by Showing how many
// effects are visible. The number of mesh renderers in the active scene tells whether a shot made
// new objects. Frames lets short-lived effects run out between checks.
class EffectPoolTest : public KitFixture {
protected:
    void TearDown() override {
        // The quality is set through a static call, so a test that ends on Low would otherwise
        // hand it to the next one.
        engine::GraphicsSettings::Quality(engine::GraphicsSettings::kDefault);
        KitFixture::TearDown();
    }
    size_t SceneObjects() { return engine->Scenes().activeScene()->FindObjectsOfType<engine::MeshRenderer>(true).size(); }
};

TEST_F(EffectPoolTest, ShotsAtAWallShowStrikesAndHolesWithoutMakingObjects) {
    engine::Scene& scene = Arena([](engine::Scene& s) { fpskit::BuildBlock(s, "Wall", {0, 1.5f, 8}, {10, 3, 0.5f}); });
    ASSERT_TRUE(FireOnce());
    fpskit::EffectPool& effects = fpskit::EffectPool::Of(scene);
    EXPECT_GT(effects.Showing(), 2) << "sparks, dust and a hole where the bullet struck";
    // Taken after the first shot, so anything made on first use is already in the count.
    const size_t afterFirstShot = SceneObjects();
    // Asserts that each shot went off; shots that never fired would leave the count unchanged and
    // prove nothing.
    for (int shot = 0; shot < 20; ++shot) ASSERT_TRUE(FireOnce());
    EXPECT_EQ(SceneObjects(), afterFirstShot) << "twenty more shots reuse the pool";
    // Sparks and dust are gone within a second; only the holes on the wall stay.
    Frames(60);
    const int holes = effects.Showing();
    EXPECT_GT(holes, 0);
    EXPECT_LE(holes, fpskit::EffectPool::kHoles);
}

TEST_F(EffectPoolTest, LowQualityShowsFewerPiecesPerEventAndNoCasings) {
    struct Case {
        engine::GraphicsQuality quality;
        bool casing;
    };
    int shown[2] = {};
    const Case cases[] = {{engine::GraphicsQuality::High, true}, {engine::GraphicsQuality::Low, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        engine::GraphicsSettings::Quality(cases[i].quality);
        // A new arena for each quality, loaded after the setting changes, so effects from the High
        // pass are not counted in the Low one.
        engine::Scene& scene = Arena();
        fpskit::EffectPool& effects = fpskit::EffectPool::Of(scene);
        effects.Impact({0, 1, 5}, {0, 0, -1}, false);
        effects.Explosion({0, 0, 10}, 5);
        // No frame runs between the two counts, so a difference can come only from the casing.
        const int beforeCasing = effects.Showing();
        effects.Casing({0, 1.5f, 0}, {1, 0, 0});
        EXPECT_EQ(effects.Showing() > beforeCasing, cases[i].casing);
        shown[i] = effects.Showing();
    }
    // Low must show less than half of High: against 20 pieces, 9 pass and 10 do not.
    EXPECT_LT(shown[1] * 2, shown[0]);
}

TEST_F(EffectPoolTest, TracerFliesTheShotAndEndsThereAndHitsOnFleshBleed) {
    engine::Scene& scene = Arena();
    fpskit::EffectPool& effects = fpskit::EffectPool::Of(scene);
    effects.Tracer({0, 1.5f, 0}, {0, 1.5f, 2});
    EXPECT_EQ(effects.Showing(), 0) << "too short a shot for a tracer";
    effects.Tracer({0, 1.5f, 0}, {0, 1.5f, 60});
    EXPECT_EQ(effects.Showing(), 1);
    const engine::GameObject* tracer = scene.Find("Effects/Tracer0");
    ASSERT_NE(tracer, nullptr);
    // As fired (the frame's picture may come before the effects move on) and a frame later.
    for (int frame = 0; frame < 2; ++frame) {
        const engine::Transform& streak = tracer->transform();
        // The position is the streak's middle and its z scale the length, so a 3 m streak centred
        // at z = 1.5 has its tail exactly at the muzzle, z = 0.
        const float tail = streak.position().z - streak.localScale().z * 0.5f;
        EXPECT_GE(tail, -1e-4f) << "frame " << frame << ": the streak reaches back behind the muzzle";
        Frames(1);
    }
    Frames(20);
    EXPECT_EQ(effects.Showing(), 0) << "a tracer lives as long as the bullet's flight";
    effects.Impact({0, 1, 5}, {0, 0, -1}, true);
    const engine::GameObject* puff = scene.Find("Effects/Puff0");
    ASSERT_NE(puff, nullptr);
    const auto* look = puff->GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(look->enabled());
    // Compares the channels by ratio, so the shade may change as long as red stays above three
    // times green.
    EXPECT_GT(look->color.r, 3 * look->color.g) << "blood is red";
}

}  // namespace
