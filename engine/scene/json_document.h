#pragma once
// Reading a whole JSON document from text that may be damaged or hostile: a syntax error or a
// number beyond double range is told with its line and column, and nesting that would take the
// readers' recursion (or the library's copies and dumps) off the end of the stack is refused.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any hand-written file needs; far shallower than what would exhaust the stack.
inline constexpr int kMaxJsonDepth = 200;

struct JsonProblem {
    std::string where;  // "line L, column C", or "/" for the document as a whole
    std::string what;
};

// Parses `text` into `doc`; on failure `doc` is null and the problem says why.
std::optional<JsonProblem> parseJsonDocument(const std::string& text, nlohmann::json& doc);

}  // namespace engine
