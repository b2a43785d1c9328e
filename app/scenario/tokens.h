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

// A command's number argument: the whole word must be the number ("10s" is not 10, nor is
// "99999999999" an int). Throw std::invalid_argument naming the word otherwise.
int wholeInt(const Token& token);
double wholeNumber(const Token& token);

}  // namespace app
