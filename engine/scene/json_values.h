#pragma once
// Field values as scene files write them: true/false, numbers, strings, [x, y, z] vectors,
// [r, g, b(, a)] or "#rrggbb(aa)" colours, and lists of any of these.
#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"

namespace engine {

// Throws SceneError naming the expected type. Object references are resolved by the reader.
Value jsonToValue(const nlohmann::json& value, FieldType type);
Vec3 jsonToVector(const nlohmann::json& value);
// A JSON number as a float; throws SceneError for one beyond float range.
float jsonToFloat(const nlohmann::json& number);
Colour jsonToColour(const nlohmann::json& value);

}  // namespace engine
