#pragma once
// A named event parameter: a string, a 64-bit integer or a double.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk::analytics {

using ParameterValue = std::variant<std::string, std::int64_t, double>;

struct Parameter {
    std::string name;
    ParameterValue value;
    bool operator==(const Parameter&) const = default;
};

// Parameters as the outbox keeps them: a JSON array of [name, value] pairs, in order.
std::string encodeParameters(const std::vector<Parameter>& parameters);
std::vector<Parameter> decodeParameters(const std::string& text);

}  // namespace sdk::analytics
