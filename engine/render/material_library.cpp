/*
 * Reads material files into Material objects and hands out one shared object per name. A lookup
 * tries the cache, then finds the file, reads it and passes the text to parse. A failure at any of
 * these steps leaves a null in the cache, so a file added or repaired later is not picked up by
 * the same library.
 */
#include "engine/render/material_library.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/file_text.h"
#include "engine/core/log.h"

namespace engine {

std::shared_ptr<Material> MaterialLibrary::parse(std::string name, std::string_view text,
                                                 std::string& error) {
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    ShaderKind shader = ShaderKind::Lit;
    if (auto it = doc.find("shader"); it != doc.end()) {
        // A shader that is not a string ends in the same error as an unknown name.
        auto kind = it->is_string() ? shaderKindFromName(it->get<std::string>()) : std::nullopt;
        if (!kind) {
            error = "unknown shader " + it->dump();
            return nullptr;
        }
        shader = *kind;
    }
    auto material = std::make_shared<Material>(std::move(name), shader);
    auto props = doc.find("properties");
    // Properties are optional; without them each reader of the material gets its own fallback.
    if (props == doc.end()) return material;
    if (!props->is_object()) {
        error = "\"properties\" is not an object";
        return nullptr;
    }
    for (const auto& [key, value] : props->items()) {
        if (value.is_number()) {
            material->setFloat(key, value.get<float>());
        } else if (value.is_string()) {
            material->setTexture(key, value.get<std::string>());
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
                   std::all_of(value.begin(), value.end(),
                               [](const auto& v) { return v.is_number(); })) {
            // Starting from ones gives a list of three an alpha of 1: [0.8, 0.2, 0.1] becomes
            // (0.8, 0.2, 0.1, 1).
            Colour c{1.0F};
            for (size_t i = 0; i < value.size(); ++i)
                c[static_cast<int>(i)] = value[i].get<float>();
            material->setColour(key, c);
        } else {
            error = "property \"" + key + "\" is neither a number, a colour nor a texture name";
            return nullptr;
        }
    }
    return material;
}

std::shared_ptr<Material> MaterialLibrary::load(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    // A name that finds nothing is remembered too, so its message comes once, not every frame.
    std::shared_ptr<Material>& cached = cache_[std::string(name)];
    auto file = findAsset(assetsDir_, "materials", name, ".json");
    if (!file) {
        log_.warning("no material named \"" + std::string(name) + "\"");
        return nullptr;
    }
    std::string error;
    const auto text = readFileText(*file, error);
    // Assigning through the reference fills the cache entry made above.
    if (text) cached = parse(std::string(name), *text, error);
    if (!cached) log_.error("material " + file->string() + ": " + error);
    return cached;
}

}  // namespace engine
