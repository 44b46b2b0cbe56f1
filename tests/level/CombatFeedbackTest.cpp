// What the player sees and hears of a fight: hit markers on real hits only, the head-shot marker, the
// hurt vignette and the arrow towards the shooter, the view's kick, and the health read-outs at death.
#include "LevelFixture.h"
#include "level/DamageFeedback.h"
#include "level/HitFeedback.h"
#include "level/LevelRules.h"
#include "level/PlayScreen.h"
#include "platform/engine/Audio.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace {

// A player at the origin looking down +z, a soldier 10 m ahead and a wall off to the left, and the
// HUD's feedback widgets.
class CombatFeedbackTest : public LevelFixture {
protected:
    // Replaces the fixture's player with a full kit player before the first frame, then runs until
    // the pistol is loaded. The feedback components get their widgets here by pointer, so a new
    // widget has to be created and assigned in this callback.
    void SetUp() override {
        LoadLevel([this](engine::Scene& scene, GameController& controller) {
            fpskit::BuildBlock(scene, "Floor", {0, -0.5f, 0}, {200, 1, 200});
            fpskit::BuildBlock(scene, "Wall", {-15, 2, 10}, {1, 4, 20});
            // The old player goes first and the controller is then pointed at the new one.
            // Player() and Carrier() reach their components through that pointer, so it must not
            // stay on the destroyed object.
            scene.Destroy(*controller.PlayerObj);
            engine::GameObject& player = fpskit::BuildPlayer(scene, {0, 0.1f, 0}, true);
            controller.PlayerObj = &player;
            controller.gameObject().AddComponent<LevelRules>();
            soldier_ = &fpskit::BuildSoldier(scene, {0, 0.1f, 10});

            engine::GameObject& hud = scene.CreateObject("Hud");
            hud.AddComponent<engine::RectTransform>().Stretch();
            // Creates a named child of the HUD with an image on it. The RectTransform is needed as
            // well, because the arrow test reads its anchored position.
            const auto image = [&](const char* name) -> engine::Image& {
                engine::GameObject& object = scene.CreateObject(name, hud);
                object.AddComponent<engine::RectTransform>();
                return object.AddComponent<engine::Image>();
            };
            hud.AddComponent<engine::AudioSource>();
            auto& hits = hud.AddComponent<HitFeedback>();
            hits.hitmarker = &image("hitmarker").gameObject();
            hits.headMarker = &image("headMarker").gameObject();
            auto& hurt = hud.AddComponent<DamageFeedback>();
            hurt.vignette = &image("damageVignette");
            hurt.arrow = &image("damageArrow");
            auto& screen = hud.AddComponent<PlayScreen>();
            screen.healthBar = &image("healthBar");
            screen.TxtHealth = &scene.CreateObject("TxtHealth", hud).AddComponent<engine::Text>();
        });
        Frames(1);
        // The pistol is drawn empty and loads at once; let it finish.
        Frames(static_cast<int>(fpskit::WeaponCarrier::kReloadSeconds * 60) + 2);
        // ShootAt() relies on a loaded weapon. A fatal failure here keeps the test body from
        // running with an empty one.
        ASSERT_GT(Carrier().CurrentWeapon()->LoadedBullets(), 0);
    }

    // The component is looked up at each call through the controller's current player, and the
    // result is dereferenced directly, so these helpers need the level from SetUp().
    fpskit::PlayerCharacter& Player() { return *Controller().PlayerObj->GetComponent<fpskit::PlayerCharacter>(); }
    fpskit::WeaponCarrier& Carrier() { return *Controller().PlayerObj->GetComponent<fpskit::WeaponCarrier>(); }
    HitFeedback& Hits() { return *engine->Scenes().activeScene()->FindObjectOfType<HitFeedback>(); }
    DamageFeedback& Hurt() { return *engine->Scenes().activeScene()->FindObjectOfType<DamageFeedback>(); }
    int Played(const std::string& clip) const { return headless->silentAudio().TimesPlayed(clip); }

    // Aims at a world point and fires once, after the weapon is ready again.
    void ShootAt(engine::Vec3 point) {
        Frames(10);
        // Forgetting earlier sounds just before the shot makes Played() count this shot alone.
        headless->silentAudio().ForgetPlayed();
        Player().LookAt(point);
        ASSERT_TRUE(Carrier().Fire());
    }

    // Both aim points are heights above the soldier's own position, so they follow him if he moves
    // between shots.
    engine::Vec3 Head() const { return soldier_->transform().position() + engine::Vec3(0, 1.62f, 0); }
    engine::Vec3 Chest() const { return soldier_->transform().position() + engine::Vec3(0, 1.15f, 0); }

    engine::GameObject* soldier_ = nullptr;
};

TEST_F(CombatFeedbackTest, OnlyShotsThatLandOnAnEnemyShowAMarkerAndTick) {
    // The sound column holds the same constants it is later compared with, so comparing the
    // pointers is enough. The wall's null matches neither, and both counts must then be 0.
    const struct {
        const char* what;
        bool toWall;
        bool head;
        bool marker;
        bool headMarker;
        const char* sound;
    } cases[] = {
        {"a wall", true, false, false, false, nullptr},
        {"the chest", false, false, true, false, HitFeedback::HitSound},
        {"the head", false, true, false, true, HitFeedback::HeadShotSound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Far more hit points than one shot takes, set again for each row, so the same soldier
        // survives the chest and the head shot.
        soldier_->GetComponent<fpskit::EnemyAI>()->HitPoints(10000);
        ShootAt(c.toWall ? engine::Vec3(-15, 2, 10) : c.head ? Head() : Chest());
        EXPECT_EQ(Hits().hitmarker->activeSelf(), c.marker);
        EXPECT_EQ(Hits().headMarker->activeSelf(), c.headMarker);
        EXPECT_EQ(Played(HitFeedback::HitSound), c.sound == HitFeedback::HitSound ? 1 : 0);
        EXPECT_EQ(Played(HitFeedback::HeadShotSound), c.sound == HitFeedback::HeadShotSound ? 1 : 0);
        // Frames are a sixtieth of a second. The cast drops any fraction, and the two extra frames
        // make sure the marker's time has fully passed.
        Frames(static_cast<int>(HitFeedback::MarkerSeconds * 60) + 2);
        EXPECT_FALSE(Hits().hitmarker->activeSelf()) << "the marker goes by itself";
        EXPECT_FALSE(Hits().headMarker->activeSelf());
    }
}

TEST_F(CombatFeedbackTest, TheCarrierTellsListenersWhatEachShotStruckAndWhetherItKilled) {
    std::vector<fpskit::ShotHit> heard;
    Carrier().AddHitListener([&](const fpskit::ShotHit& hit) { heard.push_back(hit); });
    // With a single hit point left, the chest shot kills, which lets the test see killed set while
    // head stays false.
    soldier_->GetComponent<fpskit::EnemyAI>()->HitPoints(1);
    ShootAt(Chest());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].OnEnemy());
    EXPECT_TRUE(heard[0].killed);
    EXPECT_FALSE(heard[0].head);
    // The soldier stands at z = 10 and the shot comes from z = 0, so it meets the side facing the
    // player, 0.15 m nearer: about 9.85.
    EXPECT_NEAR(heard[0].point.z, 10 - 0.15f, 0.1f) << "on the torso's front face";
    EXPECT_GT(heard[0].direction.z, 0.9f);
}

TEST_F(CombatFeedbackTest, BeingShotFlashesRedPointsAtTheShooterAndKicksTheView) {
    // Bearings run clockwise from straight ahead. The arrow's x is the sine of the bearing times
    // the radius: 1 at 90 degrees, 0 at 180 and -1 at 270.
    const struct {
        const char* side;
        float right;
        float ahead;
        float bearing;
        float arrowX;
    } cases[] = {
        {"right", 20, 0, 90, 1},
        {"behind", 0, -20, 180, 0},
        {"left", -20, 0, 270, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        headless->silentAudio().ForgetPlayed();
        // Health is set back for each row so that the low-health glow cannot build up. With that
        // glow the vignette would not return to exactly 0 below.
        Player().HitPoints(200);
        const engine::Transform& body = Player().transform();
        // The shooter is placed along the body's own right and forward axes, so the expected
        // bearing holds whichever way the player faces.
        const engine::Vec3 from = body.position() + body.right() * c.right + body.forward() * c.ahead + engine::Vec3(0, 1.7f, 0);
        Player().Damage(10, from);
        EXPECT_EQ(Played("hurt"), 1);
        const engine::Image& vignette = *Hurt().vignette;
        EXPECT_GE(vignette.color.a, DamageFeedback::FlashLeast);
        EXPECT_NEAR(Hurt().BearingTo(from), c.bearing, 0.5f);
        ASSERT_TRUE(Hurt().arrow->gameObject().activeSelf());
        // The sprite name ends in the bearing in whole degrees, so a shot from the right expects
        // the arrow's name followed by 90.
        EXPECT_EQ(Hurt().arrow->sprite, DamageFeedback::ArrowSprite + std::to_string(static_cast<int>(c.bearing)));
        const engine::Vec2 at = Hurt().arrow->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition;
        EXPECT_NEAR(at.x, c.arrowX * DamageFeedback::ArrowRadius, 1);
        EXPECT_LT(Player().KickNow().x, 0) << "the view jolts upwards";
        // After 1.5 seconds the red and the kick must be gone. The arrow is checked only after 30
        // more frames, two seconds after the hit.
        Frames(90);
        EXPECT_EQ(vignette.color.a, 0) << "the red fades";
        EXPECT_EQ(Player().KickNow().x, 0) << "the view settles back";
        Frames(30);
        EXPECT_FALSE(Hurt().arrow->gameObject().activeSelf());
    }
    // A hit from nowhere (a fall, the driver's cheat) flashes but points nowhere.
    Player().Damage(10);
    // The last row left the arrow hidden, so this shows that a hit without a source point flashes
    // the vignette but does not bring the arrow back.
    EXPECT_GT(Hurt().vignette->color.a, 0);
    EXPECT_FALSE(Hurt().arrow->gameObject().activeSelf());
}

TEST_F(CombatFeedbackTest, BadlyHurtTheEdgesKeepAFaintRedUntilHealed) {
    // Takes four fifths of full health, leaving the player alive with a fifth. The 90 frames are
    // the time in which the flash alone fades to 0 in the test above, so what remains is the glow.
    Player().Damage(Player().MaxHitPoints() * 0.8f);
    Frames(90);
    EXPECT_GT(Hurt().vignette->color.a, 0) << "the flash has faded, the low-health glow stays";
    EXPECT_LE(Hurt().vignette->color.a, DamageFeedback::LowHealthGlow);
    Player().Heal(Player().MaxHitPoints(), false);
    Frames(2);
    EXPECT_EQ(Hurt().vignette->color.a, 0);
}

TEST_F(CombatFeedbackTest, TheHealthBarAndNumberReadZeroAtDeath) {
    Frames(1);
    const PlayScreen& screen = *engine->Scenes().activeScene()->FindObjectOfType<PlayScreen>();
    EXPECT_EQ(screen.TxtHealth->text, "200");
    // 200 less 55.5 is 144.5, and the display reads 145, so the fraction is not simply cut off.
    Player().Damage(55.5f, engine::Vec3(0, 1, 20));
    Frames(1);
    EXPECT_EQ(screen.TxtHealth->text, "145");
    // The damage far exceeds the health that is left; bar and number must stop at 0 and not go
    // negative.
    Player().Damage(1000, engine::Vec3(0, 1, 20));
    Frames(1);
    EXPECT_TRUE(Player().IsDead());
    EXPECT_EQ(screen.healthBar->fillAmount, 0);
    EXPECT_EQ(screen.TxtHealth->text, "0");
}

}  // namespace
