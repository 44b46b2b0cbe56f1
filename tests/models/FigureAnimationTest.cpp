// The weapon in hand and the soldier's figure move as the kit's behaviour says: a shot kicks the weapon
// and cycles its slide, a case flies and is gone, a switch draws the new weapon up from below, a reload
// takes the magazine out; a hit soldier flinches, and a dead one ends lying with his rifle on the ground;
// the body parts a shot hits are where the limbs are drawn, crouched in cover or standing.
#include <gtest/gtest.h>

#include "data/WeaponProfile.h"
#include "models/SoldierFigure.h"
#include "models/WeaponLooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/ShotTrace.h"
#include "platform/fpskit/SoldierAnimator.h"
#include "platform/fpskit/KitFixture.h"

namespace {

constexpr int32_t kPistol = 2;
constexpr int32_t kKatana = 9;

class FigureAnimationTest : public KitFixture {
protected:
    engine::Transform& Held() { return *Player().transform().Find("Eyes/ViewModel/Held"); }
    engine::MeshRenderer& Part(const char* name) { return *Held().Find(name)->gameObject().GetComponent<engine::MeshRenderer>(); }
};

TEST_F(FigureAnimationTest, AShotKicksTheWeaponCyclesTheSlideAndThrowsACaseThatIsGone) {
    Arena();
    Carrier().Slot(kPistol).Look(models::HeldLookOf(kPistol));
    Frames(40);
    EXPECT_EQ(Part("Body").model, models::HeldLookOf(kPistol).body);
    EXPECT_TRUE(Part("Hands").enabled());
    const engine::Vec3 rest = Held().localPosition();
    ASSERT_TRUE(FireOnce());
    Frames(2);
    EXPECT_LT(Held().localPosition().z, rest.z - 0.01f) << "no kick";
    EXPECT_LT(Part("Moving").transform().localPosition().z, -0.01f) << "the slide did not go back";
    EXPECT_TRUE(Part("Shell").enabled()) << "no case thrown out";
    Frames(40);
    EXPECT_NEAR(Held().localPosition().z, rest.z, 0.005f);
    EXPECT_NEAR(Part("Moving").transform().localPosition().z, 0.0f, 1e-4f);
    EXPECT_FALSE(Part("Shell").enabled()) << "the case stays";
}

TEST_F(FigureAnimationTest, ASwitchDrawsTheNewWeaponUpAndAReloadTakesTheMagazineOut) {
    Arena();
    Carrier().Slot(kPistol).Look(models::HeldLookOf(kPistol));
    Carrier().Slot(kKatana).Owned(true);
    Carrier().Slot(kKatana).Look(models::HeldLookOf(kKatana));
    Frames(40);
    // Where the katana is held once drawn.
    const float held = models::HeldLookOf(kKatana).holdOffset.y;
    ASSERT_TRUE(Carrier().SelectWeapon(kKatana));
    Frames(2);
    EXPECT_EQ(Part("Body").model, models::HeldLookOf(kKatana).body);
    EXPECT_LT(Held().localPosition().y, held - 0.1f) << "the new weapon is not drawn from below";
    Frames(40);
    EXPECT_NEAR(Held().localPosition().y, held, 0.02f);

    ASSERT_TRUE(Carrier().SelectWeapon(kPistol));
    Frames(40);
    ASSERT_TRUE(FireOnce());
    Frames(10);
    ASSERT_TRUE(Carrier().Reload());
    Frames(static_cast<int>(fpskit::WeaponCarrier::kReloadSeconds * 60 * 0.45f));
    EXPECT_LT(Part("Magazine").transform().localPosition().y, -0.08f) << "the magazine stays in";
    Frames(static_cast<int>(fpskit::WeaponCarrier::kReloadSeconds * 60));
    EXPECT_NEAR(Part("Magazine").transform().localPosition().y, 0.0f, 1e-4f);
}

TEST_F(FigureAnimationTest, AHitSoldierFlinchesAndADeadOneLiesWithHisRifleBesideHim) {
    const engine::Color uniform{0.5f, 0.3f, 0.2f, 1};
    Arena([&](engine::Scene& scene) {
        engine::GameObject& soldier = fpskit::BuildSoldier(scene, {0, 0.1f, 8});
        models::DressSoldier(soldier, models::SoldierLook::Varied(uniform, 1));
    });
    auto* ai = engine->Scenes().activeScene()->FindObjectOfType<fpskit::EnemyAI>();
    ASSERT_NE(ai, nullptr);
    engine::Transform& root = ai->transform();
    engine::Transform& spine = *root.Find("Figure/Hips/Spine");
    EXPECT_EQ(spine.gameObject().GetComponent<engine::MeshRenderer>()->color, uniform) << "the uniform is not tinted";
    Frames(20);
    const engine::Quat before = spine.localRotation();
    ai->TakeDamage(10, {0, 0, 1});
    Frames(8);
    EXPECT_LT(std::abs(glm::dot(before, spine.localRotation())), 0.999f) << "no flinch";

    ai->Kill(false);
    Frames(120);
    const float ground = root.position().y;
    EXPECT_LT(root.Find("Figure/Hips/Spine/Head")->position().y - ground, 0.45f) << "the body does not lie down";
    EXPECT_LT(root.Find("Rifle")->position().y - ground, 0.15f) << "the rifle does not lie on the ground";
    EXPECT_GT(glm::length(engine::Vec2(root.Find("Rifle")->position().x - root.position().x,
                                       root.Find("Rifle")->position().z - root.position().z)),
              0.3f)
        << "the rifle stands where he stood";
}

// The head a shot finds is the head as drawn: down with the soldier when he crouches behind cover, up
// again when he rises to look over it; where it stood before, a shot passes over him.
TEST_F(FigureAnimationTest, AShotThroughTheDrawnHeadHitsTheHeadAndWhereItWasMisses) {
    Arena([](engine::Scene& scene) {
        engine::GameObject& soldier = fpskit::BuildSoldier(scene, {0, 0.1f, 8});
        models::DressSoldier(soldier, models::SoldierLook::Varied({0.35f, 0.42f, 0.25f, 1}, 0));
        soldier.GetComponent<fpskit::EnemyAI>()->enabled(false);
    });
    engine::Scene& scene = *engine->Scenes().activeScene();
    auto* ai = scene.FindObjectOfType<fpskit::EnemyAI>();
    ASSERT_NE(ai, nullptr);
    auto& animator = *ai->GetComponent<fpskit::SoldierAnimator>();
    const engine::Transform& head = *ai->transform().Find("Figure/Hips/Spine/Head");
    // Where the drawn head's middle is (the head model's middle sits this far above its joint).
    const auto drawnHead = [&] { return head.TransformPoint({0, 0.14f, 0}); };
    // What a shot from the player's side, straight along +z at that height, strikes.
    const auto shotAt = [&](engine::Vec3 point) -> std::string {
        fpskit::ShotResult shot;
        if (!fpskit::TraceShot(scene, {point.x, point.y, 2}, {0, 0, 1}, 20, nullptr, shot)) return "nothing";
        return shot.hit.gameObject->name();
    };
    const float ground = ai->transform().position().y;

    animator.Show(fpskit::SoldierAnimator::Movement::Idle);
    Frames(60);
    const engine::Vec3 standing = drawnHead();
    EXPECT_EQ(shotAt(standing), fpskit::BodyPart::kHeadName);

    animator.Show(fpskit::SoldierAnimator::Movement::Crouch);
    Frames(60);
    const engine::Vec3 crouched = drawnHead();
    EXPECT_LT(crouched.y, standing.y - 0.4f) << "the figure does not crouch";
    EXPECT_LT(crouched.y - ground + 0.15f, 1.2f) << "the head shows over a crate";
    EXPECT_EQ(shotAt(crouched), fpskit::BodyPart::kHeadName);
    EXPECT_NE(shotAt(standing), fpskit::BodyPart::kHeadName) << "the head's box stayed where it stood";

    animator.Show(fpskit::SoldierAnimator::Movement::CrouchAim);
    Frames(60);
    const engine::Vec3 peeking = drawnHead();
    EXPECT_GT(peeking.y - ground, 1.2f) << "the head does not come up to look over a crate";
    EXPECT_EQ(shotAt(peeking), fpskit::BodyPart::kHeadName);
}

// A weapon without a slide or a magazine is built that way on purpose and says nothing.
TEST_F(FigureAnimationTest, EveryWeaponIsBuiltWithoutAComplaint) {
    Arena();
    engine::Log::Clear();
    const auto complaints = [] {
        int count = 0;
        for (const auto& line : engine::Log::Lines()) count += line.text.find("came out empty") != std::string::npos;
        return count;
    };
    // The unarmed slot (0) shows fists and nothing else; 1-14 are the weapons.
    EXPECT_TRUE(models::HeldLookOf(0).hands);
    for (int32_t id = 1; id < WeaponProfile::Count; ++id) {
        EXPECT_TRUE(models::HeldLookOf(id).body) << "weapon " << id << " has no body";
        EXPECT_TRUE(models::WeaponModelOf(id)) << "weapon " << id << " has no whole model";
    }
    EXPECT_EQ(complaints(), 0);
}

}  // namespace
