// The physics facade: ray casts with their hit records, triggers, bodies under time scale, the capsule mover,
// and an animated figure's posed colliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ColliderRig.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace {

using engine::Vec3;

// Builds small scenes and checks what the physics world and the capsule mover report about them.
// Each test creates its objects in the LoadScene callback, finds them again by name, moves their
// transforms and then queries, so the names in the callback and in Find must match. Frames
// advances the engine between a change and the check where a test allows physics a frame to take
// it in; a query with no frame before it tests the state of that very moment. The mover tests
// share one arena, and reuse a walker by teleporting him.
engine::GameObject& Box(engine::Scene& scene, const char* name, Vec3 centre, Vec3 size) {
    auto& object = scene.CreateObject(name);
    object.transform().position(centre);
    object.AddComponent<engine::BoxCollider>().size = size;
    return object;
}

// Sits on the same object as the trigger collider. It counts a call from whichever collider
// enters, so the scene should hold a single mover.
struct TriggerCounter : engine::Component {
    int entered = 0;
    void OnTriggerEnter(engine::Collider&) override { ++entered; }
};

class PhysicsWorldTest : public EngineFixture {};

TEST_F(PhysicsWorldTest, RayHitRecordsColliderBodyObjectPointAndTag) {
    auto& scene = LoadScene("t", [](engine::Scene& s) {
        auto& enemy = s.CreateObject("Enemy");
        enemy.tag("Flesh");
        enemy.transform().position(Vec3(0, 0, 10));
        enemy.AddComponent<engine::SphereCollider>().radius = 0.5f;
        // Kinematic, so the hit has a body to report while gravity leaves the sphere on the ray's
        // path.
        enemy.AddComponent<engine::Rigidbody>().isKinematic = true;
        auto& wall = Box(s, "Wall", Vec3(0, 0, 20), Vec3(4, 4, 1));
        wall.tag("Wall");
    });
    auto& world = scene.System<engine::PhysicsWorld>();
    engine::RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject->name(), "Enemy");
    EXPECT_EQ(hit.rigidbodyObject->name(), "Enemy");
    EXPECT_EQ(hit.tag(), "Flesh");
    // The near side of the sphere is its centre minus its radius, 10 - 0.5 = 9.5. The ray starts
    // at the origin and runs along +z, so distance and point.z are the same number, and the normal
    // points back at the origin.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // Out of reach, ignored, or switched off: the ray goes on or finds nothing.
    EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit, {.maxDistance = 5}));
    EXPECT_TRUE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit, {.ignore = scene.Find("Enemy")}));
    EXPECT_EQ(hit.gameObject->name(), "Wall");
    // Must come after the check above, which needs the wall as the next thing behind the ignored
    // enemy.
    scene.Find("Wall")->GetComponent<engine::Collider>()->enabled(false);
    EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit, {.ignore = scene.Find("Enemy")}));
    // A zero direction cannot be normalised. The enemy is still there and not ignored, so the miss
    // comes from the direction and not from an empty scene.
    EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0), hit));
}

TEST_F(PhysicsWorldTest, MovedStaticColliderIsHitWhereItNowIs) {
    auto& scene = LoadScene("t", [](engine::Scene& s) { Box(s, "Crate", Vec3(0, 0, 5), Vec3(1)); });
    // Runs a frame with the crate at its first place, so the move that follows is a change to an
    // existing collider and not part of its creation.
    Frames(1);
    scene.Find("Crate")->transform().position(Vec3(10, 0, 5));
    Frames(1);
    engine::RaycastHit hit;
    auto& world = scene.System<engine::PhysicsWorld>();
    // The old place is checked too: a stale copy left behind would still answer here.
    EXPECT_FALSE(world.Raycast(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_TRUE(world.Raycast(Vec3(10, 0, 0), Vec3(0, 0, 1), hit));
}

// A collider deep in a hierarchy follows whatever moves it: its ancestors' moves, turns and new parents.
TEST_F(PhysicsWorldTest, ChildColliderFollowsEveryChangeOfItsAncestors) {
    auto& scene = LoadScene("t", [](engine::Scene& s) {
        auto& root = s.CreateObject("Root");
        auto& arm = s.CreateObject("Arm", root);
        auto& hand = Box(s, "Hand", Vec3(0, 0, 5), Vec3(1));
        // Root and arm are unturned at the origin, so the hand's local place is (0, 0, 5) as well.
        hand.transform().SetParent(&arm.transform());
        s.CreateObject("Elsewhere").transform().position(Vec3(-20, 0, 0));
    });
    engine::Transform& root = scene.Find("Root")->transform();
    engine::Transform& arm = scene.Find("Arm")->transform();
    engine::Transform& hand = scene.Find("Hand")->transform();
    struct Move {
        const char* what;
        std::function<void()> apply;
        Vec3 expected;
    };
    // The rows build on one another, so their order matters. With the root at x = 10, the arm's
    // quarter turn about y carries the hand's local +z onto +x: 10 + 5 = 15, and z falls to 0. In
    // the last row the hand's place under its parent is 15 - (-20) = 35 in x and 3 - 3 = 0 in z,
    // which the root at x = 40 turns into 75.
    const Move moves[] = {
        {"the root moves", [&] { root.position(Vec3(10, 0, 0)); }, Vec3(10, 0, 5)},
        {"the arm turns", [&] { arm.localEulerAngles(Vec3(0, 90, 0)); }, Vec3(15, 0, 0)},
        {"nothing moves", [] {}, Vec3(15, 0, 0)},
        {"a new parent, staying put", [&] { hand.SetParent(&scene.Find("Elsewhere")->transform()); }, Vec3(15, 0, 0)},
        {"the new parent moves", [&] { scene.Find("Elsewhere")->transform().Translate(Vec3(0, 0, 3)); }, Vec3(15, 0, 3)},
        {"the old root moves", [&] { root.position(Vec3(40, 0, 0)); }, Vec3(15, 0, 3)},
        // 35 m along the new parent's x, which puts it 35 m along the root's.
        {"back under the root, keeping its local place", [&] { hand.SetParent(&root, false); }, Vec3(75, 0, 0)},
    };
    auto& world = scene.System<engine::PhysicsWorld>();
    for (const Move& move : moves) {
        move.apply();
        Frames(1);
        // Checks the transform before the ray, so a failure tells a wrong hierarchy from a
        // collider that did not follow.
        EXPECT_NEAR(glm::distance(hand.position(), move.expected), 0.0f, 1e-4f) << move.what;
        engine::RaycastHit hit;
        // Starts 10 m below and looks up, so the 1 m cube is met at its underside, y = -0.5,
        // however it has been turned about y.
        const Vec3 from = move.expected - Vec3(0, 10, 0);
        ASSERT_TRUE(world.Raycast(from, Vec3(0, 1, 0), hit)) << move.what;
        EXPECT_EQ(hit.gameObject->name(), "Hand") << move.what;
        EXPECT_NEAR(hit.point.y, -0.5f, 1e-3f) << move.what;
    }
}

TEST_F(PhysicsWorldTest, TriggerFiresOnceOnEntryAndOnlyWhileEnabled) {
    auto& scene = LoadScene("t", [](engine::Scene& s) {
        auto& zone = Box(s, "Zone", Vec3(0, 0, 5), Vec3(2));
        zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
        zone.AddComponent<TriggerCounter>();
        // Starts at the origin, clear of the zone, which spans z from 4 to 6.
        s.CreateObject("Walker").AddComponent<engine::SphereCollider>().radius = 0.3f;
    });
    auto* counter = scene.Find("Zone")->GetComponent<TriggerCounter>();
    auto& walker = scene.Find("Walker")->transform();
    Frames(2);
    EXPECT_EQ(counter->entered, 0);
    walker.position(Vec3(0, 0, 5));
    // Several frames inside: a trigger that fired each frame would count 3 here.
    Frames(3);
    EXPECT_EQ(counter->entered, 1);
    // Leaves for a frame, so that coming back would be a fresh entry if the zone were still
    // enabled.
    walker.position(Vec3(0, 0, 0));
    Frames(1);
    scene.Find("Zone")->GetComponent<engine::Collider>()->enabled(false);
    walker.position(Vec3(0, 0, 5));
    Frames(2);
    EXPECT_EQ(counter->entered, 1);
    // Triggers never stop rays.
    engine::RaycastHit hit;
    EXPECT_FALSE(scene.System<engine::PhysicsWorld>().Raycast(Vec3(0, 0, 2), Vec3(0, 0, 1), hit, {.ignore = scene.Find("Walker")}));
}

TEST_F(PhysicsWorldTest, BodyFallsOntoFloorAndFreezesAtTimeScaleZero) {
    auto& scene = LoadScene("t", [](engine::Scene& s) {
        Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
        auto& ball = s.CreateObject("Ball");
        ball.transform().position(Vec3(0, 5, 0));
        ball.AddComponent<engine::SphereCollider>().radius = 0.25f;
        // No bounce, so the ball is at rest and not in mid-hop when its height is read.
        ball.AddComponent<engine::Rigidbody>().bounciness = 0;
    });
    auto& ball = scene.Find("Ball")->transform();
    engine::Time::timeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(ball.position().y, 5);
    engine::Time::timeScale(1);
    // The drop from 5 to 0.25 takes about a second at ordinary gravity, and the remaining frames
    // let the ball settle. The floor's top is at -0.5 + 0.5 = 0, so the centre rests one radius
    // above it.
    Frames(180);
    EXPECT_NEAR(ball.position().y, 0.25f, 0.05f);
}

// The contact pools are sized for a level; a crowd past them still lands, each contact made on its own.
TEST_F(PhysicsWorldTest, MoreRestingBodiesThanTheContactPoolAllStillLand) {
    constexpr int kSide = 24;
    auto& scene = LoadScene("t", [](engine::Scene& s) {
        Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(60, 1, 60));
        for (int i = 0; i < kSide * kSide; ++i) {
            auto& ball = s.CreateObject("Ball");
            // Integer division and remainder lay the balls on a 1 m grid from -12 to 11 both ways;
            // ball 25 is in column 1, row 1, at (-11, 0.5, -11). With a radius of 0.25 neighbours
            // never touch at the start, so the contacts to be made are those with the floor.
            ball.transform().position(Vec3(static_cast<float>(i % kSide) - kSide / 2, 0.5f, static_cast<float>(i / kSide) - kSide / 2));
            ball.AddComponent<engine::SphereCollider>().radius = 0.25f;
            ball.AddComponent<engine::Rigidbody>().bounciness = 0;
        }
    });
    Frames(60);
    const auto bodies = scene.FindObjectsOfType<engine::Rigidbody>();
    ASSERT_EQ(bodies.size(), static_cast<size_t>(kSide * kSide));
    int landed = 0;
    for (const engine::Rigidbody* body : bodies) {
        // A ball still hanging at 0.5 is 0.25 off and one that fell through is far below, so
        // neither counts.
        if (std::abs(body->gameObject().transform().position().y - 0.25f) < 0.05f) ++landed;
    }
    EXPECT_EQ(landed, kSide * kSide);
}

// A figure's posed collider is found where its limb is at the moment of the query, however it moved since
// the last frame and wherever the figure walked; walkers go past it; without its rig it is an ordinary one.
TEST_F(PhysicsWorldTest, PosedColliderIsHitWhereItsLimbIsNowAndOnlyByRaysAndOverlaps) {
    auto& scene = LoadScene("t", [](engine::Scene& s) {
        auto& figure = s.CreateObject("Figure");
        figure.transform().position(Vec3(0, 0, 5));
        auto& rig = figure.AddComponent<engine::ColliderRig>();
        rig.centre = Vec3(0, 1, 0);
        // The hand's later local place (0.6, 0.5, 0) is about 0.78 m from this centre, so that
        // move stays within reach.
        rig.reach = 1.5f;
        auto& hand = Box(s, "Hand", Vec3(0, 1, 5), Vec3(0.2f));
        hand.transform().SetParent(&figure.transform());
        auto& walker = s.CreateObject("Walker");
        walker.transform().position(Vec3(0, 0, 3));
        auto& capsule = walker.AddComponent<engine::CharacterController>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = Vec3(0, 0.9f, 0);
    });
    Frames(1);
    auto& world = scene.System<engine::PhysicsWorld>();
    engine::Transform& hand = scene.Find("Figure/Hand")->transform();
    // Only x and y of the point choose the ray, which runs along +z from z = 0. The walker is
    // ignored because he stands at z = 3, in front of the hand.
    const auto handAt = [&](Vec3 point) {
        engine::RaycastHit hit;
        return world.Raycast(Vec3(point.x, point.y, 0), Vec3(0, 0, 1), hit, {.ignore = scene.Find("Walker")}) && hit.gameObject->name() == "Hand";
    };
    EXPECT_TRUE(handAt(Vec3(0, 1, 5)));
    // The limb moves within the frame: the next query finds it there, and not where it was.
    hand.localPosition(Vec3(0.6f, 0.5f, 0));
    // No frame has run since the limb moved, so a place remembered from the last frame would fail
    // this.
    EXPECT_TRUE(handAt(Vec3(0.6f, 0.5f, 5)));
    EXPECT_FALSE(handAt(Vec3(0, 1, 5)));
    // The whole figure walks off, far out of its envelope.
    scene.Find("Figure")->transform().position(Vec3(20, 0, 5));
    Frames(1);
    EXPECT_TRUE(handAt(Vec3(20.6f, 0.5f, 5)));
    EXPECT_FALSE(handAt(Vec3(0.6f, 0.5f, 5)));
    // The overlap must find the posed collider itself, so it is compared by pointer.
    const auto overlapped = world.OverlapSphere(Vec3(20.6f, 0.5f, 5), 0.3f);
    EXPECT_NE(std::find(overlapped.begin(), overlapped.end(), hand.gameObject().GetComponent<engine::Collider>()), overlapped.end());

    // A walker passes through the limb it would have bumped into; once the figure loses its rig, the same
    // collider stops him.
    auto& walker = *scene.Find("Walker")->GetComponent<engine::CharacterController>();
    walker.Teleport(Vec3(20.6f, 0, 3));
    walker.Move(Vec3(0, 0, 4));
    // Unhindered, the single move ends at 3 + 4 = 7.
    EXPECT_GT(walker.transform().position().z, 6.5f);
    scene.Find("Figure")->GetComponent<engine::ColliderRig>()->enabled(false);
    walker.Teleport(Vec3(20.6f, 0, 3));
    walker.Move(Vec3(0, 0, 4));
    // The hand's near face is at 5 - 0.1 = 4.9, so a capsule of radius 0.3 stops near 4.6.
    EXPECT_LT(walker.transform().position().z, 4.8f);
    EXPECT_TRUE(handAt(Vec3(20.6f, 0.5f, 5)));
}

class CharacterControllerTest : public EngineFixture {
protected:
    engine::CharacterController& Arena() {
        auto& scene = LoadScene("t", [](engine::Scene& s) {
            Box(s, "Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
            Box(s, "Wall", Vec3(0, 1.5f, 5), Vec3(40, 3, 0.5f));
            Box(s, "Step", Vec3(-10, 0.15f, 0), Vec3(4, 0.3f, 4));
            Box(s, "Ledge", Vec3(10, 0.5f, 0), Vec3(4, 1.0f, 4));
            auto& walker = s.CreateObject("Walker");
            auto& capsule = walker.AddComponent<engine::CharacterController>();
            capsule.radius = 0.35f;
            capsule.height = 1.8f;
            // Half the height, so the capsule's foot is at the transform's position and standing
            // on the floor reads as y = 0.
            capsule.center = Vec3(0, 0.9f, 0);
        });
        Frames(1);
        return *scene.Find("Walker")->GetComponent<engine::CharacterController>();
    }
    // Walks for a number of frames with gravity, as the player does.
    void Walk(engine::CharacterController& walker, Vec3 direction, int frames) {
        for (int i = 0; i < frames; ++i) {
            // A unit direction gives 4 m per 60 frames. The small downward part presses the
            // capsule to the floor, without which it would not keep finding ground.
            walker.Move(direction * (4.0f / 60) + Vec3(0, -0.1f, 0));
            Frames(1);
        }
    }
};

TEST_F(CharacterControllerTest, WallsBlockAndTheCapsuleSlidesAlongThem) {
    auto& walker = Arena();
    Walk(walker, Vec3(0, 0, 1), 5);
    EXPECT_TRUE(walker.isGrounded());
    Walk(walker, glm::normalize(Vec3(1, 0, 1)), 200);
    const Vec3 at = walker.transform().position();
    // The wall's near face is at 5 - 0.25 = 4.75 and the radius is 0.35, so the walker stops near
    // 4.4; the limit leaves 0.05 to spare.
    EXPECT_LT(at.z, 5 - 0.25f - 0.3f);
    EXPECT_GT(at.x, 3.0f);
    EXPECT_NEAR(at.y, 0, 0.05f);
}

TEST_F(CharacterControllerTest, ClimbsStepsButNotHighLedges) {
    auto& walker = Arena();
    // 150 frames cover 10 m, to the middle of the step, whose top is at 0.3.
    Walk(walker, Vec3(-1, 0, 0), 150);
    EXPECT_NEAR(walker.transform().position().y, 0.3f, 0.05f);
    walker.Teleport(Vec3(0));
    Walk(walker, Vec3(1, 0, 0), 150);
    // The same 10 m would end on top of the ledge, but its face at x = 8 holds the capsule near
    // 7.65.
    EXPECT_LT(walker.transform().position().x, 8 - 0.3f);
    EXPECT_NEAR(walker.transform().position().y, 0, 0.05f);
}

TEST_F(CharacterControllerTest, FallsWithoutGroundAndIgnoresBadMotion) {
    auto& walker = Arena();
    walker.Teleport(Vec3(0, 3, 0));
    walker.Move(Vec3(0, -1, 0));
    // Move applies just the motion it is given: 3 - 1 = 2, with no gravity added.
    EXPECT_NEAR(walker.transform().position().y, 2, 1e-3f);
    EXPECT_FALSE(walker.isGrounded());
    walker.Move(Vec3(std::nanf(""), 0, 0));
    // A NaN that reached the position would fail this comparison, as NaN is near nothing.
    EXPECT_NEAR(walker.transform().position().x, 0, 1e-3f);
    // Would end at y = -8 if the floor did not stop the move on the way.
    walker.Move(Vec3(0, -10, 0));
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(walker.transform().position().y, 0, 0.05f);
}

}  // namespace
