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
// Turns the day into dusk: a low orange sun, a violet sky fading to a warm horizon, the fog to match.
void DressDusk(engine::Scene& scene);

}  // namespace dressing
