#pragma once
// A text label: UTF-8 text drawn in DejaVu Sans inside its rectangle, aligned and optionally
// wrapped at spaces. `alignment` is a horizontal word ("left", "centre", "right") and a vertical
// one ("top", "middle", "bottom") in any order, e.g. "centre middle"; a missing word means left
// or top. `fontSize` is the line's pixel height at the canvas's reference resolution.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace engine {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextAlignment {
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
};

// Unknown words are ignored.
TextAlignment parseAlignment(std::string_view text);

class Label final : public Component {
  public:
    static void reflect(ClassBuilder<Label>& b);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    const Colour& colour() const { return colour_; }
    void setColour(const Colour& colour) { colour_ = colour; }
    const std::string& alignmentText() const { return alignmentText_; }
    void setAlignmentText(std::string text);
    TextAlignment alignment() const { return alignment_; }
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

  private:
    std::string text_;
    float fontSize_ = 32.0F;
    Colour colour_{1.0F};
    std::string alignmentText_ = "left top";
    TextAlignment alignment_;
    bool wrap_ = true;
};

}  // namespace engine
