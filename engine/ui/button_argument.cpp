/*
 * Turns a button's text into the value type an operation takes, one case per type, filling `error`
 * on each path that returns nullopt; the numeric cases share parseNumber.
 */
#include "engine/ui/button_argument.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/core/scene.h"

namespace engine {

namespace {

// Accepts the text only when the number spans all of it: "3x" parses as 3 but leaves `ptr` before
// the end, so it gives nullopt. Empty text, leading spaces, a leading "+" and out-of-range numbers
// fail in from_chars.
template <class N>
std::optional<N> parseNumber(std::string_view text) {
    N n{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}

}  // namespace

std::optional<Value> convertArgument(std::string_view text, ValueType type, const Scene& scene,
                                     std::string& error) {
    const std::string quoted = "\"" + std::string(text) + "\"";
    switch (type) {
        case ValueType::None:
            return Value{};
        case ValueType::Int:
            if (auto n = parseNumber<int>(text)) return Value{*n};
            error = "argument " + quoted + " is not an integer";
            return std::nullopt;
        case ValueType::Float:
            if (auto f = parseNumber<float>(text)) return Value{*f};
            error = "argument " + quoted + " is not a number";
            return std::nullopt;
        case ValueType::Bool:
            if (text == "true" || text == "1") return Value{true};
            if (text == "false" || text == "0") return Value{false};
            error = "argument " + quoted + " is not true or false";
            return std::nullopt;
        case ValueType::String:
            return Value{std::string(text)};
        case ValueType::Vector: {
            std::string spaced(text);
            // Commas become spaces so that one stream read handles both spellings: "1,2,3" reads
            // as "1 2 3".
            std::replace(spaced.begin(), spaced.end(), ',', ' ');
            std::istringstream in(spaced);
            Vec3 v{0.0F};
            if (in >> v.x >> v.y >> v.z) {
                // A fourth token, as in "1 2 3 4", is refused; trailing spaces are skipped and do
                // no harm.
                std::string rest;
                if (!(in >> rest)) return Value{v};
            }
            error = "argument " + quoted + " is not a vector";
            return std::nullopt;
        }
        case ValueType::Object: {
            // The path is tried first, so it wins over an object whose name is the same text.
            SceneObject* o = scene.findByPath(text);
            if (!o) o = scene.findByName(text);
            if (o) return Value{ObjectRef(o)};
            error = "argument " + quoted + " names no object";
            return std::nullopt;
        }
        default:
            error = "operations cannot take a " + std::string(valueTypeName(type)) + " argument";
            return std::nullopt;
    }
}

}  // namespace engine
