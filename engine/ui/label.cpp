/*
 * Turns the label's alignment words into the two enum values that layout reads, and exposes the
 * label's settings to the type registry.
 */
#include "engine/ui/label.h"

#include <sstream>

namespace engine {

TextAlignment parseAlignment(std::string_view text) {
    TextAlignment a;
    std::istringstream words{std::string(text)};
    // Words are split at whitespace and the last one for an axis wins, so "left right" ends as
    // Right and leaves the vertical at Top.
    for (std::string w; words >> w;) {
        if (w == "left")
            a.horizontal = HorizontalAlign::Left;
        else if (w == "centre" || w == "center")
            a.horizontal = HorizontalAlign::Centre;
        else if (w == "right")
            a.horizontal = HorizontalAlign::Right;
        else if (w == "top")
            a.vertical = VerticalAlign::Top;
        else if (w == "middle")
            a.vertical = VerticalAlign::Middle;
        else if (w == "bottom")
            a.vertical = VerticalAlign::Bottom;
    }
    return a;
}

void Label::reflect(ClassBuilder<Label>& b) {
    b.property("text", &Label::text, &Label::setText);
    b.property("fontSize", &Label::fontSize, &Label::setFontSize);
    b.property("colour", &Label::colour, &Label::setColour);
    b.property("alignment", &Label::alignmentText, &Label::setAlignmentText);
    b.property("wrap", &Label::wrap, &Label::setWrap);
}

void Label::setAlignmentText(std::string text) {
    // Parsing comes before the move, which leaves `text` with unspecified contents.
    alignment_ = parseAlignment(text);
    alignmentText_ = std::move(text);
}

}  // namespace engine
