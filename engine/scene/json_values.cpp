/*
 * Converts JSON values to engine field values, checking both type and range and throwing
 * SceneError on a mismatch. A list is converted element by element with the same rules as a single
 * value, so one bad element rejects the whole list.
 */
#include "engine/scene/json_values.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {

using nlohmann::json;

namespace {

// The two integer representations are compared separately. Read as signed, 18446744073709551615
// would become -1 and pass the range test; as unsigned it is plainly too large.
int toInt(const json& number) {
    const bool fits = number.is_number_unsigned()
                          ? number.get<std::uint64_t>() <=
                                static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : number.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                number.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) throw SceneError("number " + number.dump() + " is out of range");
    return number.get<int>();
}

}  // namespace

float jsonToFloat(const json& number) {
    const double d = number.get<double>();
    // One past float range has no float value at all.
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        throw SceneError("number " + number.dump() + " is out of range");
    return static_cast<float>(d);
}

Vec3 jsonToVector(const json& value) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3) {
        throw SceneError("expected a vector [x, y, z], got " + value.dump());
    }
    // A two-number array leaves z at zero, so [3, 4] becomes (3, 4, 0).
    Vec3 out{0.0F};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number())
            throw SceneError("expected a vector [x, y, z], got " + value.dump());
        out[static_cast<int>(i)] = jsonToFloat(value[i]);
    }
    return out;
}

Colour jsonToColour(const json& value) {
    if (value.is_string()) {
        const std::string s = value.get<std::string>();
        // The lengths include the leading '#'. Checking all the digits beforehand matters because
        // strtoul would quietly stop at the first character it cannot read.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            const unsigned long bits = std::strtoul(s.c_str() + 1, nullptr, 16);
            const bool hasAlpha = s.size() == 9;
            // Six digits are shifted up to make room for a full alpha byte. "#FF8000" becomes
            // 0xFF8000FF, which unpacks to 1.0, about 0.502, 0.0 and 1.0.
            const unsigned long rgba = hasAlpha ? bits : (bits << 8U) | 0xFFU;
            return Colour{static_cast<float>((rgba >> 24U) & 0xFFU) / 255.0F,
                          static_cast<float>((rgba >> 16U) & 0xFFU) / 255.0F,
                          static_cast<float>((rgba >> 8U) & 0xFFU) / 255.0F,
                          static_cast<float>(rgba & 0xFFU) / 255.0F};
        }
    } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // A three-number array leaves the fourth component as initialised here. Array components
        // are not clamped to the 0 to 1 range.
        Colour c{1.0F};
        bool numbers = true;
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number())
                numbers = false;
            else
                c[static_cast<int>(i)] = jsonToFloat(value[i]);
        }
        if (numbers) return c;
    }
    throw SceneError("expected a colour [r, g, b, a] or \"#rrggbb\", got " + value.dump());
}

namespace {
// A case that breaks out of the switch has met the wrong JSON type and falls to the shared error.
// Integers are accepted for Float, but 1.0 is refused for Int because JSON parsing stores it as
// floating point. Object references are refused as well.
Value scalar(const json& value, ValueType type) {
    switch (type) {
        case ValueType::Bool:
            if (value.is_boolean()) return value.get<bool>();
            break;
        case ValueType::Int:
            if (value.is_number_integer()) return toInt(value);
            break;
        case ValueType::Float:
            if (value.is_number()) return jsonToFloat(value);
            break;
        case ValueType::String:
            if (value.is_string()) return value.get<std::string>();
            break;
        case ValueType::Vector:
            return jsonToVector(value);
        case ValueType::Rgba:
            return jsonToColour(value);
        default:
            break;
    }
    throw SceneError("expected " + std::string(valueTypeName(type)) + ", got " + value.dump());
}
}  // namespace

// A single value is not promoted to a one-element list, while an empty array gives an empty list.
Value jsonToValue(const json& value, FieldType type) {
    if (!type.list) return scalar(value, type.element);
    if (!value.is_array()) throw SceneError("expected a list, got " + value.dump());
    ValueList out;
    out.reserve(value.size());
    for (const auto& e : value) out.push_back(scalar(e, type.element));
    return out;
}

}  // namespace engine
