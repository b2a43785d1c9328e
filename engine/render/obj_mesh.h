#pragma once
// Wavefront OBJ meshes (positions and faces; normals are recomputed per face, as the game is
// flat-shaded). Polygons are fanned into triangles; texture and normal indices are ignored.
#include <string>
#include <string_view>

#include "engine/core/mesh_data.h"

namespace engine {

// False with `error` set (naming the line) when the text is not a usable mesh.
bool parseObj(std::string_view text, MeshData& out, std::string& error);

}  // namespace engine
