/*
 * Pairs a colour with a surface pattern for each named look and puts that pair on an object's mesh
 * renderer. The functions return a new Material by value and Apply copies it, so no state is
 * shared: recolouring one object later leaves the others alone, and editing a value here shows
 * only on objects it is applied to afterwards.
 */
#include "scenes/Materials.h"

#include "platform/engine/GameObject.h"

namespace materials {

using Pattern = engine::SurfacePattern;

Material Brick() { return {{0.66f, 0.36f, 0.27f, 1}, Pattern::Bricks}; }
Material Concrete() { return {{0.62f, 0.61f, 0.58f, 1}, Pattern::Concrete}; }
Material PerimeterConcrete() { return {{0.68f, 0.65f, 0.58f, 1}, Pattern::Concrete}; }
Material CorrugatedRoof() { return {{0.5f, 0.52f, 0.54f, 1}, Pattern::CorrugatedMetal}; }
Material ShedMetal() { return {{0.42f, 0.5f, 0.46f, 1}, Pattern::CorrugatedMetal}; }
Material Planks() { return {{0.62f, 0.46f, 0.3f, 1}, Pattern::Wood}; }
Material DarkWood() { return {{0.4f, 0.29f, 0.19f, 1}, Pattern::Wood}; }
Material Earth() { return {{0.5f, 0.45f, 0.34f, 1}, Pattern::Ground}; }
Material Meadow() { return {{0.4f, 0.47f, 0.28f, 1}, Pattern::Ground}; }
Material HillGrass() { return {{0.36f, 0.45f, 0.27f, 1}, Pattern::Ground}; }
Material Sandbags() { return {{0.66f, 0.6f, 0.44f, 1}, Pattern::Sandbag}; }
Material Leaves() { return {{0.27f, 0.42f, 0.2f, 1}, Pattern::Leaves}; }
Material DarkLeaves() { return {{0.18f, 0.32f, 0.17f, 1}, Pattern::Leaves}; }
Material Bark() { return {{0.36f, 0.27f, 0.19f, 1}, Pattern::Wood}; }
// Alpha is 1 here too, so the pane is a flat dark colour and not see-through.
Material Glass() { return {{0.16f, 0.22f, 0.27f, 1}, Pattern::None}; }
Material OliveDrab() { return {{0.36f, 0.4f, 0.25f, 1}, Pattern::Noise}; }
Material Tyre() { return {{0.1f, 0.1f, 0.1f, 1}, Pattern::None}; }
Material Canvas() { return {{0.44f, 0.45f, 0.32f, 1}, Pattern::Sandbag}; }
Material SteelGrey() { return {{0.55f, 0.57f, 0.6f, 1}, Pattern::Noise}; }
Material RedBarrel() { return {{0.62f, 0.18f, 0.12f, 1}, Pattern::Stripes}; }
Material BlueBarrel() { return {{0.16f, 0.3f, 0.55f, 1}, Pattern::Stripes}; }
Material OliveBarrel() { return {{0.3f, 0.36f, 0.2f, 1}, Pattern::Stripes}; }

// Writes just the colour and pattern, so the renderer keeps its model. Applying a second material
// replaces the first.
void Apply(engine::GameObject& object, const Material& material) {
    if (auto* look = object.GetComponent<engine::MeshRenderer>()) {
        look->color = material.color;
        look->pattern = material.pattern;
    }
}

}  // namespace materials
