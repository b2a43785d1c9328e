/*
 * Turns a scenario line into words, and words into numbers or engine values. tokenize strips the
 * quotes but keeps a flag for them, by which parseValue leaves a quoted "5" a string while a bare
 * 5 becomes an int. The strict number readers throw on a bad word, so a caller never gets a
 * partial value.
 */
#include "app/scenario/tokens.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace app {

std::optional<std::vector<Token>> tokenize(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A comment is a '#' word of its own ("# note"); "#Tag" is an object path.
        if (c == '#' && (i + 1 == line.size() ||
                         std::isspace(static_cast<unsigned char>(line[i + 1])) || out.empty())) {
            // At the start of a line even #Tag begins a comment, as out is still empty; in "press
            // #Tag" the word is kept.
            break;
        }
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash keeps the next character as it is: \" adds a quote without closing
                // the word, and \n adds the letter n.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    t.text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                t.text += line[i++];
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

int wholeInt(const Token& token) {
    const std::string& s = token.text;
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || s.empty())
        throw std::invalid_argument("bad whole number \"" + s + "\"");
    return value;
}

double wholeNumber(const Token& token) {
    const std::string& s = token.text;
    double value = 0.0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(value))
        throw std::invalid_argument("bad number \"" + s + "\"");
    return value;
}

engine::Value parseValue(const Token& token) {
    if (token.quoted) return token.text;
    const std::string& s = token.text;
    if (s == "true") return true;
    if (s == "false") return false;
    int i = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
    // Int is tried first, so 5 is an int and 5.5 a float; 99999999999 overflows int and goes on to
    // the float attempt. A word that fits neither, such as an object path, stays a string.
    if (ec == std::errc() && p == s.data() + s.size()) return i;
    float f = 0.0F;
    auto [pf, ecf] = std::from_chars(s.data(), s.data() + s.size(), f);
    if (ecf == std::errc() && pf == s.data() + s.size()) return f;
    return s;
}

}  // namespace app
