/*
 * Parses text into a document while watching the nesting depth, and runs a second, event-only pass
 * when the first fails. Both kinds of failure reset the document to null, so a caller never sees a
 * partly built one.
 */
#include "engine/scene/json_document.h"

namespace engine {

using nlohmann::json;

namespace {

// A second pass over text that failed to parse, only to learn where and why it failed.
class ErrorLocator final : public nlohmann::json_sax<json> {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // The base exception type covers syntax errors and out-of-range numbers alike. Returning false
    // ends the pass, so the first error is the one kept.
    bool parse_error(std::size_t position, const std::string&, const json::exception& ex) override {
        position_ = position;
        message_ = ex.what();
        return false;
    }

    std::size_t position() const { return position_; }
    const std::string& message() const { return message_; }

  private:
    std::size_t position_ = 0;
    std::string message_ = "unreadable JSON";
};

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<JsonProblem> parseJsonDocument(const std::string& text, json& doc) {
    bool tooDeep = false;
    // The parser itself keeps its own stack; values past the limit are dropped as they come.
    doc = json::parse(
        text,
        [&tooDeep](int depth, json::parse_event_t, json&) {
            // Returning false drops a value but does not stop the parse, so the flag has to carry
            // the finding past it.
            if (depth <= kMaxJsonDepth) return true;
            tooDeep = true;
            return false;
        },
        false);
    if (doc.is_discarded()) {
        doc = nullptr;
        ErrorLocator locator;
        json::sax_parse(text, &locator);
        return JsonProblem{lineAndColumn(text, locator.position()),
                           "bad JSON: " + locator.message()};
    }
    if (tooDeep) {
        doc = nullptr;
        return JsonProblem{"/",
                           "values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    }
    return std::nullopt;
}

}  // namespace engine
