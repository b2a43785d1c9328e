#pragma once
// A material: which shader draws it and its named properties (colours, floats, a texture name).
// Materials are shared between renderers; a script that changes one changes every user of it,
// and `copy()` makes a private one (the glow outline animates its own copy).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"

namespace engine {

enum class ShaderKind {
    Lit,    // flat-shaded, sun, shadows and fog: "colour", "emission", "texture"
    Unlit,  // plain "colour" (and "texture"), fogged
    Glow,   // an outline drawn over the object: "_Color", "_EmissionColor", "_GlowInner"
};

std::optional<ShaderKind> shaderKindFromName(std::string_view name);

using MaterialValue = std::variant<float, Colour, std::string>;

class Material {
  public:
    explicit Material(std::string name = {}, ShaderKind shader = ShaderKind::Lit)
        : name_(std::move(name)), shader_(shader) {}

    const std::string& name() const { return name_; }
    ShaderKind shader() const { return shader_; }
    void setShader(ShaderKind shader) { shader_ = shader; }

    void setColour(std::string_view property, const Colour& value) { set(property, value); }
    void setFloat(std::string_view property, float value) { set(property, value); }
    void setTexture(std::string_view property, std::string textureName) {
        set(property, std::move(textureName));
    }
    bool has(std::string_view property) const { return values_.find(property) != values_.end(); }
    // The property's value, or `fallback` when it is missing or of another type.
    Colour colour(std::string_view property, const Colour& fallback) const;
    float number(std::string_view property, float fallback) const;
    std::string texture(std::string_view property) const;

    // Drawn after the opaque pass with blending (glow, or a colour with alpha below 1).
    bool transparent() const;
    // A private copy with the same shader and properties.
    std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }

  private:
    void set(std::string_view property, MaterialValue value);

    std::string name_;
    ShaderKind shader_;
    std::map<std::string, MaterialValue, std::less<>> values_;
};

}  // namespace engine
