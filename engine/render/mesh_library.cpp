/*
 * Builds a mesh from a primitive name first and from an OBJ file otherwise, so a file named like a
 * primitive is never reached. Only successes enter the cache: a name that fails is searched for
 * and logged again at each call.
 */
#include "engine/render/mesh_library.h"

#include <fstream>
#include <sstream>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/obj_mesh.h"

namespace engine {

std::shared_ptr<const MeshData> MeshLibrary::get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto mesh = std::make_shared<MeshData>();
    if (!makePrimitive(name, *mesh)) {
        auto file = findAsset(assetsDir_, "meshes", name, ".obj");
        if (!file) {
            log_.error("no mesh named \"" + std::string(name) + "\"");
            return nullptr;
        }
        std::ifstream in(*file);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!parseObj(text.str(), *mesh, error)) {
            log_.error("mesh " + file->string() + ": " + error);
            return nullptr;
        }
    }
    cache_.emplace(std::string(name), mesh);
    return mesh;
}

}  // namespace engine
