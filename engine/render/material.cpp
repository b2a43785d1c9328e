/*
 * Stores a material's named values as one variant per name and reads them back by type.
 */
#include "engine/render/material.h"

namespace engine {

std::optional<ShaderKind> shaderKindFromName(std::string_view name) {
    if (name == "lit") return ShaderKind::Lit;
    if (name == "unlit") return ShaderKind::Unlit;
    if (name == "glow") return ShaderKind::Glow;
    return std::nullopt;
}

void Material::set(std::string_view property, MaterialValue value) {
    // The map compares names without building a string, so a key is allocated only for a new
    // property.
    auto it = values_.find(property);
    if (it == values_.end()) {
        values_.emplace(std::string(property), std::move(value));
    } else {
        // The type changes with the value: after a float is set over a colour, colour() gives its
        // fallback.
        it->second = std::move(value);
    }
}

Colour Material::colour(std::string_view property, const Colour& fallback) const {
    auto it = values_.find(property);
    if (it == values_.end()) return fallback;
    if (const auto* c = std::get_if<Colour>(&it->second)) return *c;
    return fallback;
}

float Material::number(std::string_view property, float fallback) const {
    auto it = values_.find(property);
    if (it == values_.end()) return fallback;
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Material::texture(std::string_view property) const {
    auto it = values_.find(property);
    if (it == values_.end()) return {};
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

bool Material::transparent() const {
    // A material with no colour set counts as opaque. The limit sits just below 1, so an alpha of
    // 0.9995 is still opaque.
    return shader_ == ShaderKind::Glow || colour("colour", Colour{1.0F}).a < 0.999F;
}

}  // namespace engine
