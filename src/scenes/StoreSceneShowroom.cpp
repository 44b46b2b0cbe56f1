// The showroom in front of the store's camera: a pedestal with a gun rack, another with a grenade crate.
#include "platform/engine/Scene.h"
#include "platform/engine/render/MeshRenderer.h"
#include "scenes/StoreSceneParts.h"

namespace storescene {
namespace {

// Left of the screen's centre, behind the item pictures of the tab.
constexpr engine::Vec3 kShowroomPosition{-2.4f, 0.6f, 0};

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::MeshKind mesh, engine::Vec3 position,
                         engine::Vec3 scale, engine::Color color, engine::SurfacePattern pattern = engine::SurfacePattern::None) {
    engine::GameObject& part = parent.scene().CreateObject(name, parent);
    part.transform().localPosition(position);
    part.transform().localScale(scale);
    auto& look = part.AddComponent<engine::MeshRenderer>();
    look.mesh = mesh;
    look.color = color;
    look.pattern = pattern;
    return part;
}

engine::GameObject& Pedestal(engine::Scene& scene, const std::string& name) {
    engine::GameObject& root = scene.CreateObject(name);
    root.transform().localPosition(kShowroomPosition);
    Part(root, "Pedestal", engine::MeshKind::Cylinder, {0, -0.6f, 0}, {1.6f, 0.3f, 1.6f}, {0.25f, 0.27f, 0.30f, 1},
         engine::SurfacePattern::Stripes);
    root.SetActive(false);
    return root;
}

}  // namespace

engine::GameObject& BuildWeaponsShowroom(engine::Scene& scene) {
    engine::GameObject& root = Pedestal(scene, "weaponsObj");
    Part(root, "Rack", engine::MeshKind::Box, {0, 0.3f, 0.3f}, {1.4f, 1.2f, 0.1f}, {0.35f, 0.24f, 0.14f, 1},
         engine::SurfacePattern::Noise);
    Part(root, "Rifle", engine::MeshKind::Box, {0, 0.4f, 0.15f}, {1.1f, 0.12f, 0.08f}, {0.12f, 0.12f, 0.13f, 1});
    return root;
}

engine::GameObject& BuildGrenadeShowroom(engine::Scene& scene) {
    engine::GameObject& root = Pedestal(scene, "grenadeObj");
    Part(root, "Crate", engine::MeshKind::Box, {0, -0.1f, 0}, {0.9f, 0.5f, 0.6f}, {0.30f, 0.36f, 0.20f, 1},
         engine::SurfacePattern::Bricks);
    Part(root, "Grenade", engine::MeshKind::Sphere, {0, 0.35f, 0}, {0.3f, 0.36f, 0.3f}, {0.28f, 0.34f, 0.22f, 1},
         engine::SurfacePattern::Checker);
    return root;
}

}  // namespace storescene
