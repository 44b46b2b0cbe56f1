// Floors drawn in pieces. The renderer works out per piece which of the sun's shadow layers its pixels read,
// so a floor in pieces pays for shadows only where shadows can fall, where one huge floor would read them
// everywhere. Each piece's surface picture is laid from its own centre: pieces centred a whole number of the
// picture's repeats apart meet without a seam, and their shared corners work out to the same numbers, so no
// crack opens between them.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace scenes {

// A box floor of `size` centred on `centre` with one box collider, its look laid in square tiles of
// `tileMetres` (the object's children): plains on top, boxes as deep as the floor along its edge so its sides
// show. `tileMetres` should be a whole number of the picture's repeats; the floor is a whole number of tiles
// across (`size` is rounded up to one). Returns the floor.
engine::GameObject& BuildTiledGround(engine::Scene& scene, const char* name, engine::Vec3 centre, engine::Vec3 size,
                                     float tileMetres, engine::Color color);

// A level plain at `height` around the world's centre with a square hole of `holeHalf` metres (the ground
// laid there already), in cells of `cellMetres` for `ringCells` rings around the hole and in four strips out
// to at least `reachHalf` beyond them. `cellMetres` should be a whole number of the picture's repeats,
// `repeatMetres`. Nothing collides with it.
engine::GameObject& BuildGroundRing(engine::Scene& scene, const char* name, float height, float holeHalf, float cellMetres,
                                    int ringCells, float reachHalf, float repeatMetres);

}  // namespace scenes
