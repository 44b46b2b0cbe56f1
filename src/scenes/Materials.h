// The looks the world is built from: a colour and a baked surface picture, each by its own name, so a
// scene or a prop says "brick" and never a colour of its own.
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/render/MeshRenderer.h"

namespace engine {
class GameObject;
}

namespace materials {

struct Material {
    engine::Color color;
    engine::SurfacePattern pattern;
};

Material Brick();
Material Concrete();
Material PerimeterConcrete();
Material CorrugatedRoof();
Material ShedMetal();
Material Planks();
Material DarkWood();
Material Earth();
Material Meadow();
Material HillGrass();
Material Sandbags();
Material Leaves();
Material DarkLeaves();
Material Bark();
Material Glass();
Material OliveDrab();
Material Tyre();
Material Canvas();
Material SteelGrey();
Material RedBarrel();
Material BlueBarrel();
Material OliveBarrel();

// Gives the object's look this material; an object without a look is left alone.
void Apply(engine::GameObject& object, const Material& material);

}  // namespace materials
