#pragma once
// Materials by name from assets/materials/<name>.json, loaded once and shared. The file holds a
// shader name and named properties:
//   { "shader": "lit", "properties": { "colour": [0.8, 0.2, 0.1, 1], "emission": [0, 0, 0, 1],
//                                      "texture": "planks", "_GlowInner": 0.5 } }
// A number is a float property, a list of 3 or 4 numbers a colour, a string a texture name.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace engine {

class ConsoleLog;

class MaterialLibrary {
  public:
    MaterialLibrary(std::filesystem::path assetsDir, ConsoleLog& log)
        : assetsDir_(std::move(assetsDir)), log_(log) {}

    // The shared material, or null (with a warning) when there is no valid material file by
    // that name. Names with separators or ".." are refused.
    std::shared_ptr<Material> load(std::string_view name);
    // Parses a material file's text; null with `error` set when it is not a valid material.
    static std::shared_ptr<Material> parse(std::string name, std::string_view json,
                                           std::string& error);

  private:
    std::filesystem::path assetsDir_;
    ConsoleLog& log_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> cache_;
};

}  // namespace engine
