#pragma once
// A coarser copy of a mesh for drawing far off, where a figure is a few dozen pixels tall and
// its every triangle costs the rasteriser as much as a large one: corners that fall in the
// same cell of a grid laid over the mesh's box (`cells` along each side) merge into one at
// their mean, and the triangles that fold into a line or a point, or turn over, go. Windings
// are kept, so the faces still face out.
#include "engine/core/mesh_data.h"

namespace engine {

MeshData farMesh(const MeshData& mesh, int cells);

}  // namespace engine
