#pragma once
// Lays UTF-8 text out as glyph quads inside a rectangle: lines break at '\n' and, when
// wrapping, at the last space that fits (a word longer than the line breaks between letters).
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/label.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class Font;

// Invalid UTF-8 bytes decode as U+FFFD.
std::u32string decodeUtf8(std::string_view text);

struct TextLayout {
    std::vector<UiQuad> quads;
    int lineCount = 0;
    // False when the font atlas ran out of room part-way.
    bool complete = true;
};

TextLayout layoutText(Font& font, std::string_view text, int pixelHeight, const ScreenRect& box,
                      TextAlignment alignment, bool wrap, const Colour& colour);

}  // namespace engine
