#pragma once
// Splitting a scenario line into words ("quoted strings" stay one word) and reading its values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace app {

struct Token {
    std::string text;
    bool quoted = false;
};

// Drops a '#' comment (outside quotes). Returns nullopt for an unterminated quote.
std::optional<std::vector<Token>> tokenize(std::string_view line);

// true, false, integers, decimals and quoted strings.
engine::Value parseValue(const Token& token);

}  // namespace app
