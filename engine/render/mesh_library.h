#pragma once
// Meshes by the names scene files give them: a primitive ("box", "plane", ...) or a Wavefront OBJ
// file under assets/meshes/<name>.obj. Each is built once and shared by every renderer using it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/mesh_data.h"

namespace engine {

class ConsoleLog;

class MeshLibrary {
  public:
    MeshLibrary(std::filesystem::path assetsDir, ConsoleLog& log)
        : assetsDir_(std::move(assetsDir)), log_(log) {}

    // Null (after logging why) when there is no primitive or readable mesh file by that name.
    std::shared_ptr<const MeshData> get(std::string_view name);

  private:
    std::filesystem::path assetsDir_;
    ConsoleLog& log_;
    std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> cache_;
};

}  // namespace engine
