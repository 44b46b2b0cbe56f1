// The ledge the player climbs: walking into the edge's trigger lifts the player up, but only once the
// trigger has been switched on.
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Collider.h"
#include "platform/fpskit/ClimbableEdge.h"

namespace {

using engine::Vec3;

class ClimbableEdgeTest : public KitFixture {
protected:
    // A platform 2 m high across the way ahead, with the climbing trigger along its foot.
    engine::Scene& Ledge() {
        return Arena([](engine::Scene& s) {
            fpskit::BuildBlock(s, "Platform", {0, 1, 7}, {8, 2, 4});
            engine::GameObject& edge = s.CreateObject("Edge");
            edge.transform().position({0, 1.2f, 4.8f});
            auto& box = edge.AddComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {8, 2.4f, 1};
            box.enabled(false);
            edge.AddComponent<fpskit::ClimbableEdge>().landing = {0, 2.1f, 6};
        });
    }
    void Walk(float seconds) {
        engine->CurrentInput().axes["Vertical"] = 1;
        Frames(static_cast<int>(seconds * 60));
        engine->CurrentInput().axes["Vertical"] = 0;
    }
};

TEST_F(ClimbableEdgeTest, TheSwitchedOnEdgeLiftsAPlayerWhoWalksIntoIt) {
    engine::Scene& scene = Ledge();
    // Switched off: the player walks up to the platform's face and stays on the ground.
    Walk(2);
    EXPECT_LT(Player().transform().position().y, 0.5f);
    EXPECT_LT(Player().transform().position().z, 5.0f);
    Player().Teleport({0, 0, 0}, 0);
    scene.Find("Edge")->GetComponent<engine::BoxCollider>()->enabled(true);
    Walk(2);
    EXPECT_GT(Player().transform().position().y, 1.9f);
    EXPECT_GT(Player().transform().position().z, 5.5f);
    EXPECT_FALSE(Player().IsClimbing());
}

}  // namespace
