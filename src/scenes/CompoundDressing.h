// The dressed compound: materials, cover, vehicles, the watchtowers, doors and windows, and the country
// around it. Shared by the level and the menu's backdrop.
#pragma once

namespace engine {
class Scene;
}

namespace dressing {

// Dresses what the compound's builder made; call it after that builder.
void DressCompound(engine::Scene& scene);
// The plain, hills and trees outside the walls, out past the fog.
void BuildCountry(engine::Scene& scene);

}  // namespace dressing
