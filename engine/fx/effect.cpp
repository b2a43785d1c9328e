/*
 * Reads an effect's JSON text into an EffectDefinition, one key at a time, over a definition that
 * starts with the defaults. The first unknown key or bad value fills the error and returns empty,
 * so a half-read definition never reaches the caller.
 */
#include "engine/fx/effect.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// A single number sets both ends, so 0.5 reads as [0.5, 0.5]. A reversed pair fails after `out`
// has been written, which is harmless because parseEffect then drops the whole definition.
bool readRange(const Json& v, FloatRange& out) {
    if (v.is_number()) {
        out.min = out.max = v.get<float>();
        return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        out.min = v[0].get<float>();
        out.max = v[1].get<float>();
        return out.min <= out.max;
    }
    return false;
}

// `out` must have room for `most` floats. Entries past the end of a shorter array keep the values
// they had.
bool readFloats(const Json& v, float* out, size_t least, size_t most) {
    if (!v.is_array() || v.size() < least || v.size() > most) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

std::optional<EffectDefinition> parseEffect(std::string_view text, std::string& error) {
    // The false turns exceptions off: malformed text gives a discarded value, tested next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    EffectDefinition e;
    // nlohmann::json keeps object keys sorted, so of several bad keys the first by name is
    // reported, not the first in the text.
    for (const auto& [key, v] : doc.items()) {
        bool ok = true;
        if (key == "burst") {
            ok = v.is_number_integer() && v.get<int>() >= 0;
            if (ok) e.burst = v.get<int>();
        } else if (key == "rate" || key == "duration" || key == "spread" || key == "radius" ||
                   key == "endSize" || key == "gravity" || key == "drag") {
            ok = v.is_number();
            const float f = ok ? v.get<float>() : 0.0F;
            // The two arrays are matched by index, so a new key must take the same place in both,
            // as well as joining the condition above.
            float* fields[] = {&e.rate,    &e.duration, &e.spread, &e.radius,
                               &e.endSize, &e.gravity,  &e.drag};
            const char* names[] = {"rate",    "duration", "spread", "radius",
                                   "endSize", "gravity",  "drag"};
            for (size_t i = 0; ok && i < std::size(names); ++i)
                if (key == names[i]) *fields[i] = f;
            // Only gravity may pull the other way (smoke rises).
            if (ok && key != "gravity" && f < 0.0F) ok = false;
        } else if (key == "lifetime") {
            // Zero is refused because the emitter divides a point's age by its lifetime.
            ok = readRange(v, e.lifetime) && e.lifetime.min > 0.0F;
        } else if (key == "speed") {
            ok = readRange(v, e.speed);
        } else if (key == "size") {
            ok = readRange(v, e.size) && e.size.min >= 0.0F;
        } else if (key == "direction") {
            // Writes x, y and z as three consecutive floats. A zero vector is refused since it
            // cannot be normalised; [0, 2, 0] is stored as [0, 1, 0].
            ok = readFloats(v, &e.direction.x, 3, 3) && glm::length(e.direction) > 0.0F;
            if (ok) e.direction = glm::normalize(e.direction);
        } else if (key == "colour" || key == "endColour") {
            // Starting from ones gives a three-number colour an alpha of 1. An endColour of [1, 1,
            // 1] therefore stays opaque, while leaving the key out fades to the default alpha of
            // 0.
            Colour c{1.0F};
            ok = readFloats(v, &c.r, 3, 4);
            (key == "colour" ? e.colour : e.endColour) = c;
        } else if (key == "additive") {
            ok = v.is_boolean();
            if (ok) e.additive = v.get<bool>();
        } else {
            error = "unknown key \"" + key + "\"";
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for \"" + key + "\": " + v.dump();
            return std::nullopt;
        }
    }
    return e;
}

}  // namespace engine
