#pragma once
// Values that cross the binding layer: field values in scene files and the runner, and the one
// optional argument of an operation called by name.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {

enum class ValueType { None, Bool, Int, Float, String, Vector, Rgba, Object, List };

struct Value;
using ValueList = std::vector<Value>;

struct Value : std::variant<std::monostate, bool, int, float, std::string, Vec3, Colour, ObjectRef,
                            ValueList> {
    using variant::variant;
    Value() = default;
    Value(const char* s) : variant(std::string(s)) {}  // NOLINT(google-explicit-constructor)

    ValueType type() const { return static_cast<ValueType>(index()); }
    bool isNone() const { return index() == 0; }
};

std::string_view valueTypeName(ValueType type);
// Human-readable form used by the runner's get and in error lines.
std::string describe(const Value& value);

// Conversions used by operation and field binding; each throws SceneError naming the wanted type.
bool toBool(const Value& v);
int toInt(const Value& v);
float toFloat(const Value& v);
std::string toString(const Value& v);
Vec3 toVector(const Value& v);
Colour toColour(const Value& v);
ObjectRef toObject(const Value& v);

}  // namespace engine
