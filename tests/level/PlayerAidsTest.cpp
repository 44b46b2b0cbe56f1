// Aim-to-shoot, the mini-map zoom, the follower, the spinner, and the two overlays.
#include "LevelFixture.h"
#include "level/LevelRules.h"
#include "level/MiniMapMarkers.h"
#include "level/MiniMapPicture.h"
#include "level/MiniMapZoom.h"
#include "level/Player_auto_fire.h"
#include "level/Rotater.h"
#include "level/ScoreFX.h"
#include "level/TransformFollower.h"
#include "level/testFps.h"
#include "platform/engine/Gui.h"
#include "platform/engine/render/Camera.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/WeaponCarrier.h"
#include "scenes/UiKit.h"

namespace {

using PlayerAidsTest = LevelFixture;

// A player looking down +z at a wall or a soldier, with aim-to-shoot on the eyes.
class AutoFireTest : public LevelFixture {
protected:
    // What the player's sight line meets. The last case places the soldier slightly to one side,
    // so that the line touches only the capsule used for walking.
    enum class Target { Wall, Soldier, SoldiersCapsuleOnly };

    // The distance applies to the soldiers only; the wall always stands at z = 20.
    void LoadRange(Target target, float distance = 150) {
        LoadLevel([target, distance](engine::Scene& scene, GameController& controller) {
            // Reaches 200 m each way from the origin, so a soldier at the default 150 still has
            // ground under it.
            fpskit::BuildBlock(scene, "Floor", {0, -0.5f, 0}, {400, 1, 400});
            scene.Destroy(*controller.PlayerObj);
            engine::GameObject& player = fpskit::BuildPlayer(scene, {0, 0.1f, 0}, false);
            controller.PlayerObj = &player;
            // The level may put the player at any of its start points. With all of them moved to
            // one spot, the player faces the target whichever is chosen.
            for (auto& point : controller.playerPoints) point->transform().position({0, 0.1f, 0});
            controller.gameObject().AddComponent<LevelRules>();
            // The aim goes on the Eyes child because it looks along its own object's direction.
            // BuildPlayer must supply a child of that name, as the result is used unchecked.
            auto& aim = player.transform().Find("Eyes")->gameObject().AddComponent<Player_auto_fire>();
            aim.hitmark = controller.hitmarker;
            switch (target) {
                case Target::Wall: fpskit::BuildBlock(scene, "Wall", {0, 2, 20}, {40, 4, 1}); break;
                case Target::Soldier: fpskit::BuildSoldier(scene, {0, 0.1f, distance}); break;
                // The sight line runs through the walking capsule beside the head, touching no body part.
                case Target::SoldiersCapsuleOnly: fpskit::BuildSoldier(scene, {0.3f, 0.1f, distance}); break;
            }
        });
        Frames(1);
    }
    fpskit::Weapon& Pistol() { return *Controller().PlayerObj->GetComponent<fpskit::WeaponCarrier>()->CurrentWeapon(); }
    // Counts the line the aim component logs whenever it queues a shot. The text has to match that
    // log line exactly, dots included.
    static int Queued() { return LogCount("hit with enemy....................."); }
};

TEST_F(AutoFireTest, EveryFrameOnABodyQueuesOneShotHalfASecondLaterEvenFarAway) {
    LoadRange(Target::Soldier);
    // LoadRange has already run a frame with the soldier in sight; clearing drops its line, so
    // exactly the next 29 frames are counted.
    engine::Log::Clear();
    Frames(29);
    EXPECT_EQ(Queued(), 29);
    EXPECT_FALSE(Controller().hitmarker->activeSelf()) << "aiming alone shows no hit marker";
    EXPECT_TRUE(Pistol().IsReloading()) << "drawn with an empty clip and a full reserve, the pistol loads at once";
    // Once loaded, the queued calls fire it.
    Frames(60);
    EXPECT_LT(Pistol().LoadedBullets(), Pistol().Stats().clipSize);
}

TEST_F(AutoFireTest, WithTimeFrozenShotsKeepQueueingAndFallDueTogether) {
    LoadRange(Target::Soldier);
    // A second and a half, time enough for the first reload to end before the loaded count is
    // taken.
    Frames(90);
    const int32_t loaded = Pistol().LoadedBullets();
    // Frames go on while game time stands still, so aiming still queues a shot in each of the 40
    // frames but no half-second delay runs down.
    engine::Time::timeScale(0);
    engine::Log::Clear();
    Frames(40);
    EXPECT_EQ(Queued(), 40);
    EXPECT_EQ(Pistol().LoadedBullets(), loaded) << "no delayed shot falls due while time stands still";
    engine::Time::timeScale(1);
    // Half a second is 30 frames at 60 a second; one more makes sure the held shots have come due.
    Frames(31);
    EXPECT_LT(Pistol().LoadedBullets(), loaded);
}

TEST_F(AutoFireTest, NeitherAWallNorAnEnemysCapsuleAloneDrawsFire) {
    // Each target gets a freshly loaded level, so the pistol and the queue start over.
    for (const Target target : {Target::Wall, Target::SoldiersCapsuleOnly}) {
        SCOPED_TRACE(target == Target::Wall ? "wall" : "capsule");
        // Both targets stand only 20 m away, far closer than the soldier that does draw fire at
        // 150, so distance cannot explain the silence.
        LoadRange(target, 20);
        engine::Log::Clear();
        Frames(2);
        EXPECT_EQ(Queued(), 0);
    }
}

TEST_F(PlayerAidsTest, TheMapOpensFrozenZoomsAndReturnsToTheFixedSize) {
    MiniMapZoom* zoom = nullptr;
    LoadScene("Map", [&zoom](engine::Scene& scene) {
        engine::GameObject& eye = scene.CreateObject("Eye");
        // The main camera stands for the player: closing the map brings the map camera back over
        // this object.
        eye.tag("MainCamera");
        eye.transform().position({3, 2, 1});
        eye.AddComponent<engine::Camera>();
        engine::GameObject& mapCamera = scene.CreateObject("miniCam");
        mapCamera.transform().position({0, 40, 0});
        // Turned 90 degrees about x, the camera looks straight down.
        mapCamera.transform().eulerAngles({90, 0, 0});
        auto& mapView = mapCamera.AddComponent<engine::Camera>();
        mapView.orthographic = true;
        engine::GameObject& map = scene.CreateObject("zoomMap");
        map.SetActive(false);
        zoom = &scene.CreateObject("MiniMapZoom").AddComponent<MiniMapZoom>();
        zoom->miniCam = &mapView;
        zoom->zoomMap = &map;
    });
    engine::Camera& camera = *zoom->miniCam;
    Frames(1);
    engine::InputState& input = engine->CurrentInput();
    input.pointerPosition = {600, 400};
    // A press is down and held in the same frame. Here the map is still hidden, so it must not
    // start a drag.
    input.pointerDown[0] = input.pointerHeld[0] = true;
    Frames(1);
    EXPECT_EQ(zoom->miniCam->transform().position(), engine::Vec3(0, 40, 0)) << "no dragging while the map is small";

    // Switched off by hand, so the check that follows proves that opening the map turns it on.
    camera.enabled(false);
    zoom->ZoomCamButton();
    EXPECT_TRUE(camera.enabled()) << "the map's camera draws while the enlarged map is up";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(zoom->zoomMap->activeSelf());
    EXPECT_FLOAT_EQ(zoom->miniCam->orthographicSize, 100);
    input.pointerPosition = {600, 400};
    // The press fixes the grabbed point; the next frame sets only held at a new position, which
    // makes it a drag and not a second press.
    input.pointerDown[0] = input.pointerHeld[0] = true;
    Frames(1);
    input.pointerPosition = {700, 400};
    input.pointerHeld[0] = true;
    Frames(1);
    // The pointer went 100 pixels right, so the camera has to go left to keep the same ground
    // under it.
    EXPECT_LT(zoom->miniCam->transform().position().x, 0) << "the grabbed point follows the finger";
    zoom->zoomIn();
    EXPECT_FLOAT_EQ(zoom->miniCam->orthographicSize, 50);
    zoom->PlayAgain();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(zoom->miniCam->orthographicSize, 20);
    EXPECT_FALSE(camera.enabled()) << "the small map shows the compound's still picture";
    // x and z come from the player's 3 and 1, while y stays at the map camera's own 40 and does
    // not take the player's 2.
    EXPECT_EQ(zoom->miniCam->transform().position(), engine::Vec3(3, 40, 1)) << "back over the player, at its height";
    EXPECT_TRUE(Logged("True"));
    EXPECT_TRUE(Logged("False"));
}

// The player's arrow marks where they stand: the middle of the map while its camera is over them, off to
// the side once the enlarged map is panned away, and gone once they are off the picture.
TEST_F(PlayerAidsTest, ThePlayersArrowStaysWhereThePlayerStandsWhenTheMapIsPanned) {
    engine::Camera* mapView = nullptr;
    engine::RectTransform* arrow = nullptr;
    LoadScene("Map", [&](engine::Scene& scene) {
        engine::GameObject& eyes = scene.CreateObject("Eyes");
        eyes.tag("MainCamera");
        eyes.transform().position({3, 2, 1});
        eyes.AddComponent<engine::Camera>();
        engine::GameObject& mapCamera = scene.CreateObject("miniCam");
        // Straight above the eyes at x = 3, z = 1, so the arrow starts in the middle.
        mapCamera.transform().position({3, 40, 1});
        mapCamera.transform().eulerAngles({90, 0, 0});
        mapView = &mapCamera.AddComponent<engine::Camera>();
        mapView->orthographic = true;
        // The orthographic size is half the visible height, so the view covers 40 m on a picture
        // of 200 units, or 5 units per metre.
        mapView->orthographicSize = 20;
        engine::GameObject& picture = ui::MakeGroup(ui::MakeCanvas(scene), "MiniMapView", ui::kCenter, {0, 0}, {200, 200});
        // The component sits on the picture and not on the arrow, so hiding the arrow does not
        // stop the updates that later show it again.
        auto& marks = picture.AddComponent<MiniMapMarkers>();
        marks.miniCam = mapView;
        // Anchored to the centre, so its anchored position is directly its offset from the middle
        // of the map.
        arrow = ui::MakeGroup(picture, "PlayerArrow", ui::kCenter, {0, 0}, {20, 20}).GetComponent<engine::RectTransform>();
        marks.arrow = arrow;
    });
    Frames(1);
    EXPECT_NEAR(glm::length(arrow->anchoredPosition), 0.0f, 1e-3f) << "over the player, the arrow is in the middle";
    // Panned 10 m east: the player is 10 m west of the middle, 100 canvas units for 20 m.
    mapView->transform().position({13, 40, 1});
    Frames(1);
    EXPECT_NEAR(arrow->anchoredPosition.x, -50.0f, 1e-2f);
    EXPECT_NEAR(arrow->anchoredPosition.y, 0.0f, 1e-2f);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    // Now 40 m from the player, or 200 units, twice the 100 units from the middle to the edge.
    mapView->transform().position({43, 40, 1});
    Frames(1);
    EXPECT_FALSE(arrow->gameObject().activeSelf()) << "a player off the picture shows no arrow";
    // Coming back must show the arrow again: hiding is decided anew from the position and does not
    // last.
    mapView->transform().position({3, 40, 1});
    Frames(1);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
}

// The small map shows the square around the player cut from the compound's picture (north up, 160 m
// across), turned so the way the player faces is up.
TEST_F(PlayerAidsTest, TheSmallMapsCornersAreTheTurnedSquareAroundThePlayerInTheCompoundsPicture) {
    engine::Camera* compound = nullptr;
    engine::Camera* follower = nullptr;
    engine::GameObject* player = nullptr;
    LoadScene("Map", [&](engine::Scene& scene) {
        engine::GameObject& above = scene.CreateObject("compoundCam");
        above.transform().position({0, 100, 0});
        above.transform().eulerAngles({90, 0, 0});
        compound = &above.AddComponent<engine::Camera>();
        compound->orthographic = true;
        // Half of 160 m, centred on the origin. The small map's 20 makes a 40 m square, a quarter
        // of the picture's width, so a player in the middle gives corners at 0.5 plus or minus
        // 0.125.
        compound->orthographicSize = 80;
        compound->targetTexture = "compound";
        player = &scene.CreateObject("player");
        // A child of the player, so it moves and turns with them; the turn of the cut square comes
        // from this parent.
        engine::GameObject& mapCamera = scene.CreateObject("miniCam", *player);
        mapCamera.transform().localPosition({0, 40, 0});
        mapCamera.transform().localEulerAngles({90, 0, 0});
        follower = &mapCamera.AddComponent<engine::Camera>();
        follower->orthographic = true;
        follower->orthographicSize = 20;
        follower->targetTexture = "minimap";
    });
    using engine::Vec2;
    struct Case {
        const char* name;
        engine::Vec3 at;
        float yaw;
        // Fractions of the picture with 0, 0 at the top left and y growing downwards, so going
        // south increases y. For the player at 40, -40 the centre is 0.5 + 40 / 160 = 0.75 on both
        // axes.
        std::array<Vec2, 4> corners;  // top left, top right, bottom right, bottom left
    };
    const Case cases[] = {
        {"in the middle facing north", {0, 0, 0}, 0, {Vec2{0.375f, 0.375f}, {0.625f, 0.375f}, {0.625f, 0.625f}, {0.375f, 0.625f}}},
        // 40 m east and 40 m south of the middle: a quarter of the picture right of and below its centre.
        {"south-east facing north", {40, 0, -40}, 0, {Vec2{0.625f, 0.625f}, {0.875f, 0.625f}, {0.875f, 0.875f}, {0.625f, 0.875f}}},
        // Facing east, the map's top is the picture's right side.
        {"in the middle facing east", {0, 0, 0}, 90, {Vec2{0.625f, 0.375f}, {0.625f, 0.625f}, {0.375f, 0.625f}, {0.375f, 0.375f}}},
        {"in the middle facing south", {0, 0, 0}, 180, {Vec2{0.625f, 0.625f}, {0.375f, 0.625f}, {0.375f, 0.375f}, {0.625f, 0.375f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->transform().position(c.at);
        player->transform().eulerAngles({0, c.yaw, 0});
        // No frame runs between moving the player and this call, so the corners must come from the
        // cameras' present transforms and not from anything stored at the last update.
        const std::array<Vec2, 4> corners = MiniMapPicture::CornersOn(*compound, *follower);
        for (size_t i = 0; i < corners.size(); ++i) {
            EXPECT_NEAR(corners[i].x, c.corners[i].x, 1e-4f) << "corner " << i;
            EXPECT_NEAR(corners[i].y, c.corners[i].y, 1e-4f) << "corner " << i;
        }
    }
}

TEST_F(PlayerAidsTest, TheFollowerUsesTheTargetFrameForSelfOffsetsAndWorldAxesOtherwise) {
    TransformFollower* follower = nullptr;
    engine::GameObject* target = nullptr;
    LoadScene("Follow", [&](engine::Scene& scene) {
        target = &scene.CreateObject("Target");
        target->transform().position({10, 0, 0});
        target->transform().eulerAngles({0, 90, 0});
        // A scale other than 1 shows that a self offset is scaled as well as turned. The offset 0,
        // 1, -5 becomes 0, 2, -10; the 90 degree yaw turns it to -10, 2, 0; added to the target's
        // 10, 0, 0 it gives 0, 2, 0.
        target->transform().localScale({2, 2, 2});
        follower = &scene.CreateObject("Follower").AddComponent<TransformFollower>();
        follower->target = target;
        follower->offsetPosition = {0, 1, -5};
    });
    // Set after loading and before the first frame, so only the follower's start can have put it
    // back to 1.
    engine::Time::timeScale(0);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "a follower that starts sets time running";
    const engine::Vec3 self = follower->transform().position();
    EXPECT_NEAR(self.x, 0, 1e-4);
    EXPECT_NEAR(self.y, 2, 1e-4);
    EXPECT_NEAR(self.z, 0, 1e-4);
    const engine::Vec3 toTarget = glm::normalize(target->transform().position() - self);
    // Both vectors have length 1, so a dot product of 1 means the follower looks straight at the
    // target.
    EXPECT_NEAR(glm::dot(follower->transform().forward(), toTarget), 1, 1e-4);

    follower->offsetPositionSpace = TransformFollower::Space::World;
    follower->lookAt = false;
    // Called directly, so no frame is needed. In world space the target's turn and scale are
    // ignored and the offset is simply added: 10, 1, -5.
    follower->Refresh();
    EXPECT_NEAR(glm::distance(follower->transform().position(), engine::Vec3(10, 1, -5)), 0, 1e-4);
    // With lookAt off the follower takes the target's rotation. The absolute value is needed
    // because a quaternion and its negative describe the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(follower->transform().rotation(), target->transform().rotation())), 1, 1e-5);

    // A lost target is reported on each frame instead of being followed, so two frames give two
    // warnings.
    follower->target.reset();
    engine::Log::Clear();
    Frames(2);
    int warnings = 0;
    for (const auto& line : engine::Log::Lines()) warnings += line.warning && line.text == "Missing target ref !";
    EXPECT_EQ(warnings, 2);
}

TEST_F(PlayerAidsTest, TheSpinnerTurnsHalfADegreeAFrameWhileTimeIsFrozen) {
    Rotater* spinner = nullptr;
    LoadScene("Spin", [&spinner](engine::Scene& scene) { spinner = &scene.CreateObject("Dish").AddComponent<Rotater>(); });
    engine::Time::timeScale(0);
    // 180 frames at half a degree make a quarter turn. The step is counted per frame and not
    // scaled by elapsed time, which is why frozen time does not stop it.
    Frames(180);
    const engine::Vec3 forward = spinner->transform().forward();
    // The heading measured from +z towards +x; -90 means the forward direction has swung round to
    // -x.
    EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), -90, 1e-2);
}

TEST_F(PlayerAidsTest, APopupRisesAndFadesInGameTimeOnly) {
    ScoreFX* popup = nullptr;
    LoadScene("Popup", [&popup](engine::Scene& scene) {
        engine::GameObject& eye = scene.CreateObject("Eye");
        eye.tag("MainCamera");
        eye.AddComponent<engine::Camera>();
        engine::GameObject& object = scene.CreateObject("ScorePopup");
        object.transform().position({0, 1, 10});
        popup = &object.AddComponent<ScoreFX>();
        popup->Point = "+20";
    });
    Frames(1);
    const engine::Vec3 offset = popup->PointPosition - engine::Vec3(0, 1, 10);
    // The start is shifted by 0 or -1 on each of these axes, and either value may come up, so the
    // test accepts both.
    EXPECT_TRUE(offset.x == 0 || offset.x == -1);
    EXPECT_TRUE(offset.z == 0 || offset.z == -1);
    const float y = popup->targY;
    EXPECT_LT(y, 400);
    Frames(59);
    // targY falls by 200 a second, so 59 frames at 60 a second take off about 196.7. Screen y
    // grows downwards, so a falling value moves the label up.
    EXPECT_NEAR(popup->targY, y - 59 * 200.0f / 60, 0.01f);
    ASSERT_FALSE(engine::GUI::Labels().empty());
    const engine::GuiLabel& label = engine::GUI::Labels().back();
    EXPECT_EQ(label.text, "+20");
    EXPECT_FLOAT_EQ(label.color.r, 0.9647059f);
    // The fade value starts above 1 and is used as the alpha, so the text stays fully opaque until
    // it has dropped below 1.
    EXPECT_GT(label.color.a, 1) << "opaque for the first seconds";
    engine::Time::timeScale(0);
    // Kept so they can be compared exactly: with time at 0 neither value may change at all,
    // although frames still run.
    const float frozen = popup->targY, fade = popup->GetHitEffect;
    Frames(30);
    EXPECT_EQ(popup->targY, frozen);
    EXPECT_EQ(popup->GetHitEffect, fade);
}

TEST_F(PlayerAidsTest, TheReadoutAveragesRealFrameTime) {
    testFps* readout = nullptr;
    LoadScene("Fps", [&readout](engine::Scene& scene) { readout = &scene.CreateObject("testFps").AddComponent<testFps>(); });
    // With game time frozen, only a readout based on real frame time can still measure anything.
    engine::Time::timeScale(0);
    Frames(1);
    // The average starts at 0 and moves a tenth of the way to each new frame time, so one frame of
    // 1/60 s gives 0.1 / 60, about 0.0017 s.
    EXPECT_NEAR(readout->deltaTime, 0.1f / 60, 1e-6) << "the first frame gives a tenth of its time";
    // Each frame leaves nine tenths of the remaining gap, so after 200 more it is negligible and
    // the average is 1/60 s, shown as 16.7 ms.
    Frames(200);
    EXPECT_EQ(testFps::Readout(readout->deltaTime), "16.7 ms (60 fps)");
    // The label on screen must carry the same text that the static formatter returns.
    EXPECT_EQ(engine::GUI::Labels().back().text, "16.7 ms (60 fps)");
    EXPECT_EQ(engine::GUI::Labels().back().style.textColor, (engine::Color{0, 0, 1, 1}));
}

}  // namespace
