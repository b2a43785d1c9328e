/*
 * Turns event parameters into JSON text and back in order; the JSON type of a value picks its
 * variant alternative on decoding, and entries that do not fit are skipped.
 */
#include "sdk/analytics/parameter.h"

#include <nlohmann/json.hpp>

namespace sdk::analytics {

std::string encodeParameters(const std::vector<Parameter>& parameters) {
    nlohmann::json list = nlohmann::json::array();
    for (const Parameter& p : parameters) {
        nlohmann::json value;
        std::visit([&](const auto& v) { value = v; }, p.value);
        list.push_back(nlohmann::json::array({p.name, value}));
    }
    return list.dump();
}

std::vector<Parameter> decodeParameters(const std::string& text) {
    std::vector<Parameter> out;
    // With exceptions off, malformed text gives a discarded value, which is no array, so the
    // result is empty.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return out;
    for (const auto& pair : list) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) continue;
        const auto& v = pair[1];
        Parameter p{pair[0].get<std::string>(), std::string()};
        // Integers are tested before numbers in general, since is_number also holds for them: 3
        // comes back as int64, 3.0 as double.
        if (v.is_string()) {
            p.value = v.get<std::string>();
        } else if (v.is_number_integer()) {
            p.value = v.get<std::int64_t>();
        } else if (v.is_number()) {
            p.value = v.get<double>();
        } else {
            continue;
        }
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace sdk::analytics
