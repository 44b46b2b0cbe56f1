// A coarser copy of a mesh for when it is small on the picture: vertices closer together than a cell are
// merged (vertex clustering), and the triangles that shrink to a line or a point are dropped.
#pragma once

#include "platform/backend/sdl/render/MeshBuilder.h"

namespace engine::sdl {

class MeshSimplifier {
public:
    // Every vertex moves to the middle of the vertices in its cell of `cell` metres, whatever their facing,
    // so faces that met still meet and no crack opens. Vertices of a cell that face apart or differ in
    // material stay apart, so flat faces stay flat and every part keeps its colour.
    static MeshData Simplified(const MeshData& mesh, float cell);
};

}  // namespace engine::sdl
