// What the SDL back end decides without a window: which meshes a camera keeps, which sounds clip names
// stand for, and which addresses it hands to the browser.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/audio/SdlAudioService.h"
#include "platform/backend/sdl/window/SdlBackend.h"
#include "platform/backend/sdl/render/WorldDrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Model.h"
#include "platform/engine/render/ModelBuilder.h"

namespace engine::sdl::testing {
namespace {

// A camera at the origin looking down +z, as the engine's own cameras do.
glm::mat4 ForwardView() {
    // The eye sits at the world origin, so view space and world space agree and a test can read an
    // object's z straight off as its depth.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    // The projection stands on the left, so a point goes through the view first. With 60 degrees
    // of height and an aspect of 1.6, the picture at depth 10 reaches 10 * tan(30°) = 5.8 up and
    // about 9.2 sideways. Depths outside 0.1 to 200 are cut.
    return glm::perspectiveLH_NO(glm::radians(60.0f), 1.6f, 0.1f, 200.0f) * view;
}

// One scene and one list serve the whole test, and each Collect replaces what the one before
// found. The later counts build on the earlier ones, so the order of the steps matters.
TEST(WorldDrawList, KeepsWhatTheCameraCanSeeAndSetsTheWeaponApart) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Scene scene("cull");
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 scale;
        bool kept;
    };
    // At depth 10 the view ends about 9.2 from the axis, so the centres at x = 30 and x = 60 both
    // lie outside it. Only the scale of 40 brings the big wall back in, which a test of centres
    // alone would miss.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"far beside", {60, 0, 10}, {1, 1, 1}, false},
        {"past the far plane", {0, 0, 260}, {1, 1, 1}, false},
        // Its centre is out of view, but its size reaches in.
        {"big wall beside", {30, 0, 10}, {40, 4, 1}, true},
    };
    for (const Case& c : cases) {
        GameObject& object = scene.CreateObject(c.name);
        object.transform().position(c.position);
        object.transform().localScale(c.scale);
        object.AddComponent<MeshRenderer>();
    }
    GameObject& weapon = scene.CreateObject("ViewModel");
    weapon.transform().position({0, 0, -5});  // outside the view: the weapon pass never culls
    weapon.AddComponent<MeshRenderer>().viewModel = true;
    GameObject& flash = scene.CreateObject("MuzzleFlash");
    // This reference is used again after more objects and components are added, so the test relies
    // on components keeping their address.
    auto& flashLook = flash.AddComponent<MeshRenderer>();
    flashLook.viewModel = true;
    flashLook.flashSeconds = 0.05f;

    WorldDrawList list;
    list.Collect(scene, ForwardView(), glm::vec3(0.0f));
    int kept = 0;
    // Two of the five cases are kept, so the world list must hold 2 and the culled count must be
    // 3. The weapon behind the camera and the hidden flash may add to neither number.
    for (const Case& c : cases) kept += c.kept ? 1 : 0;
    EXPECT_EQ(static_cast<int>(list.World().size()), kept);
    EXPECT_EQ(list.Culled(), static_cast<int>(std::size(cases)) - kept);
    // The flash is not shown until it is asked for.
    ASSERT_EQ(list.ViewModel().size(), 1u);
    EXPECT_FALSE(list.ViewModelFlashStarted());

    // Seen at a picture scale, a pebble far away is a speck and is left out; effects are kept at any size.
    GameObject& pebble = scene.CreateObject("pebble");
    pebble.transform().position({0, 0, 150});
    pebble.transform().localScale({0.2f, 0.2f, 0.2f});
    pebble.AddComponent<MeshRenderer>();
    GameObject& spark = scene.CreateObject("spark");
    spark.transform().position({0, 0, 150});
    spark.transform().localScale({0.02f, 0.02f, 0.02f});
    spark.AddComponent<MeshRenderer>().blend = engine::BlendMode::Additive;
    constexpr int kPictureHeight = 800;
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.6f, 0.1f, 200.0f);
    // At depth 150 the 800 rows cover 2 * 150 * tan(30°) = 173 units, so the 0.2 pebble is about
    // one pixel high. The spark is ten times smaller still, and only its additive blend keeps it.
    list.Collect(scene, ForwardView(), glm::vec3(0.0f), nullptr, PictureScale::Of(projection, kPictureHeight, false));
    EXPECT_EQ(static_cast<int>(list.World().size()), kept + 1) << "the spark stays, the pebble goes";
    // Nearer, the same pebble is big enough to draw.
    pebble.transform().position({0, 0, 20});
    // At depth 20 the rows cover about 23 units, which makes the pebble roughly 7 pixels high.
    list.Collect(scene, ForwardView(), glm::vec3(0.0f), nullptr, PictureScale::Of(projection, kPictureHeight, false));
    EXPECT_EQ(static_cast<int>(list.World().size()), kept + 2);
    pebble.SetActive(false);
    spark.SetActive(false);

    // Flash() only leaves a request; the next Collect picks it up. No time passes between the two,
    // so the emission is still at its full 1.0.
    flashLook.Flash();
    list.Collect(scene, ForwardView(), glm::vec3(0.0f));
    ASSERT_EQ(list.ViewModel().size(), 2u);
    EXPECT_EQ(list.ViewModel()[1].emission, 1.0f);
    EXPECT_TRUE(list.ViewModelFlashStarted());
    // The first Collect used up the request. Were the start reported again here, a single shot
    // would kick the weapon on every frame the flash lasts.
    list.Collect(scene, ForwardView(), glm::vec3(0.0f));
    EXPECT_FALSE(list.ViewModelFlashStarted()) << "one request kicks the weapon once";
}

// A picture kept for good (the compound's map) shows only what stands still: no character, whatever is
// hung under it, and no effect.
TEST(WorldDrawList, AKeptPictureLeavesOutCharactersAndEffects) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Scene scene("still");
    GameObject& wall = scene.CreateObject("wall");
    wall.transform().position({0, 0, 10});
    wall.AddComponent<MeshRenderer>();
    GameObject& soldier = scene.CreateObject("soldier");
    soldier.transform().position({2, 0, 10});
    // The controller is what marks a character. The soldier has no mesh of his own: his meshes
    // hang one and two levels below, so the search for a controller must climb past the direct
    // parent.
    soldier.AddComponent<CharacterController>();
    GameObject& spine = scene.CreateObject("spine", soldier);
    spine.AddComponent<MeshRenderer>();
    scene.CreateObject("head", spine).AddComponent<MeshRenderer>();
    GameObject& smoke = scene.CreateObject("smoke");
    smoke.transform().position({-2, 0, 10});
    // Blending alone makes this an effect. The flash below keeps the default blend and counts as
    // one through its flashSeconds.
    smoke.AddComponent<MeshRenderer>().blend = engine::BlendMode::Alpha;
    GameObject& flash = scene.CreateObject("flash");
    flash.transform().position({-2, 1, 10});
    auto& flashLook = flash.AddComponent<MeshRenderer>();
    flashLook.flashSeconds = 1.0f;
    // Without this request the flash would stay hidden and the first count would not reach five:
    // wall, spine, head, smoke and flash.
    flashLook.Flash();

    WorldDrawList list;
    list.Collect(scene, ForwardView(), glm::vec3(0.0f));
    EXPECT_EQ(list.World().size(), 5u) << "a view that is drawn again takes everything";
    list.Collect(scene, ForwardView(), glm::vec3(0.0f), nullptr, {}, {}, WorldDrawList::Movers::LeftOut);
    ASSERT_EQ(list.World().size(), 1u);
    // Column 3 of the matrix holds the world position. The wall is the only object at x = 0; the
    // soldier's parts stand at 2, the smoke and flash at -2.
    EXPECT_EQ(list.World()[0].model[3].x, 0.0f) << "only the wall";
}

// A figure walking to and fro across the size where his lighter build takes over changes build once each
// way, not on every step over the line.
TEST(WorldDrawList, AModelKeepsItsBuildNearTheSizeWhereTheNextTakesOver) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Scene scene("builds");
    engine::ModelBuilder full;
    full.Box({}, engine::Vec3(1), {engine::Color::White()});
    const auto detailed = full.Build("block");
    engine::ModelBuilder light;
    light.Box({}, engine::Vec3(0.9f), {engine::Color::White()});
    constexpr float kLighterBelow = 50;
    // The combined model is itself the detailed build, and the light one hangs below it as a
    // level. That is why the steps compare against model.get() and not detailed.get().
    const auto model = engine::Model::WithLevels(*detailed, {{kLighterBelow, light.Build("block.light")}});
    GameObject& block = scene.CreateObject("block");
    block.AddComponent<MeshRenderer>().model = model;
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.6f, 0.1f, 200.0f);
    const PictureScale scale = PictureScale::Of(projection, 800, false);
    WorldDrawList list;
    // Where the block stands so that it is `pixels` in radius on the picture.
    const auto buildAt = [&](float pixels) {
        // Radius on the picture is world radius * pixelsPerMetre / depth, solved here for the
        // depth. Going from 60 to 44 pixels moves the block 60 / 44 = 1.36 times as far away.
        block.transform().position({0, 0, model->Radius() * scale.pixelsPerMetre / pixels});
        list.Collect(scene, ForwardView(), glm::vec3(0.0f), nullptr, scale);
        EXPECT_EQ(list.World().size(), 1u);
        // The model chooses from this radius alone, so any holding on to the previous build must
        // already be in the number the list hands out.
        return &model->AtPictureRadius(list.World()[0].pictureRadius);
    };
    const engine::Model* const lighter = model->LighterLevels()[0].model.get();
    // The order matters, since each answer depends on the build before it. Around the limit of 50,
    // 48 and 47 still keep the full build and 44 drops it; coming back, 52 keeps the lighter one
    // and 56 gives it up.
    const struct {
        float pixels;
        const engine::Model* build;
    } steps[] = {{60, model.get()}, {48, model.get()}, {44, lighter}, {52, lighter}, {56, model.get()}, {47, model.get()}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.pixels);
        EXPECT_EQ(buildAt(step.pixels), step.build);
    }
}

TEST(WorldDrawList, CastersThatStayPutBecomeStillAndTheirSignatureChangesOnlyWhenOneMoves) {
    Engine engine(std::make_unique<HeadlessBackend>());
    Scene scene("casters");
    GameObject& wall = scene.CreateObject("wall");
    wall.transform().position({0, 0, 10});
    wall.AddComponent<MeshRenderer>();
    GameObject& soldier = scene.CreateObject("soldier");
    soldier.transform().position({2, 0, 10});
    soldier.AddComponent<MeshRenderer>();
    // The sun looks through the same matrix as the camera, so both objects are in view for both.
    const glm::mat4 sun = ForwardView();
    constexpr float kTexelsPerMetre = 17.0f;
    WorldDrawList list;
    // Each call stands for one frame: it places the soldier, then collects. A repeated x therefore
    // counts as a frame in which he stood still.
    const auto collect = [&](float soldierX) {
        soldier.transform().position({soldierX, 0, 10});
        list.Collect(scene, ForwardView(), glm::vec3(0.0f), &sun, {}, PictureScale{kTexelsPerMetre, true});
        return list.Casters();
    };
    ShadowCasters casters = collect(2.0f);
    EXPECT_TRUE(casters.still.empty()) << "new casters start as moving ones";
    EXPECT_EQ(casters.moving.size(), 2u);
    // Sized in the shadow map's texels, so small casters are drawn there from their coarse copies.
    EXPECT_NEAR(casters.moving[0].pictureRadius, WorldDrawList::BoundingRadius(MeshKind::Box) * kTexelsPerMetre, 1e-3f);
    float soldierX = 2.0f;
    // The first collect only recorded where the wall was; these kStillFrames further ones find it
    // unmoved. The soldier takes a 0.05 step each time, so his count never gets going.
    for (int frame = 1; frame <= WorldDrawList::kStillFrames; ++frame) casters = collect(soldierX += 0.05f);
    ASSERT_EQ(casters.still.size(), 1u) << "the wall has stood still long enough";
    ASSERT_EQ(casters.moving.size(), 1u);
    EXPECT_EQ(casters.moving[0].model[3].x, soldierX);
    // Copied before the next collect, as a later signature has to be compared with this one.
    const uint64_t signature = casters.stillSignature;
    EXPECT_EQ(collect(soldierX += 0.05f).stillSignature, signature) << "a moving caster leaves the still ones alone";

    wall.transform().position({0, 0, 11});
    casters = collect(soldierX);
    EXPECT_NE(casters.stillSignature, signature) << "the wall moved";
    // Moving sends the wall back among the moving casters at once. The soldier has repeated his
    // place only once so far, which is not yet enough to be still.
    EXPECT_EQ(casters.moving.size(), 2u);
    wall.SetActive(false);
    // The soldier's x no longer changes, so he passes the limit here. The inactive wall must turn
    // up in neither list.
    for (int frame = 0; frame < WorldDrawList::kStillFrames; ++frame) casters = collect(soldierX);
    EXPECT_EQ(casters.still.size(), 1u) << "the soldier stood still; the wall is gone";
    EXPECT_EQ(casters.still[0].model[3].x, soldierX);
}

TEST(SdlAudioService, ClipNamesTheGameUsesHaveSoundsAndOthersAreSilent) {
    for (const char* clip : {"click", "music_menu", "complete", "shot_pistol", "shot_rifle", "shot_shotgun",
                             "shot_sniper", "swing", "bow", "reload", "footstep", "hit", "enemy_death", "explosion",
                             "shot_smg", "shot_ak", "swing_heavy", "throw", "reload_pistol", "reload_shotgun", "reload_sniper",
                             "reload_bow", "empty_click", "empty_heavy", "hitmarker", "headshot", "hurt", "helicopter"}) {
        EXPECT_TRUE(SdlAudioService::SoundFor(clip).has_value()) << clip;
    }
    EXPECT_FALSE(SdlAudioService::SoundFor("").has_value());
    EXPECT_FALSE(SdlAudioService::SoundFor("no_such_clip").has_value());

    // The mixer is declared first because the service is built on it; locals are destroyed in
    // reverse order, so it also outlives the service.
    SdlAudio mixer;
    SdlAudioService audio(mixer);
    // Zero is the answer when nothing was started, so it can't serve as the id of a playing sound.
    EXPECT_EQ(audio.Play({"no_such_clip"}), 0);
    audio.Stop(12345);  // an id it never gave out is ignored
    EXPECT_FALSE(audio.IsPlaying(12345));
}

TEST(SdlBackend, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool safe;
    };
    // A permitted scheme is not enough. The last address begins with https but holds a line break,
    // and is refused, as is the empty one, which has no scheme at all.
    for (const Case& c : {Case{"https://example.org/game", true}, Case{"http://example.org", true},
                          Case{"mailto:team@example.org", true}, Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"", false},
                          Case{"https://example.org/\nrm -rf", false}}) {
        EXPECT_EQ(SdlBackend::SafeUrl(c.url), c.safe) << c.url;
    }
}

}  // namespace
}  // namespace engine::sdl::testing
