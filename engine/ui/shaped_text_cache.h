#pragma once
// Each label's text as laid-out glyph quads, kept from frame to frame: shaping (decoding,
// glyph look-ups, kerning, line breaking) runs again only when the label's text, font size,
// colour, alignment or wrapping, its rectangle, or the font atlas changed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;

class ShapedTextCache {
  public:
    const TextLayout& shape(Font& font, const Label& label, int pixelHeight, const ScreenRect& box);
    // Forgets every label not in `labels` (they left the UI; their addresses may be reused).
    void keepOnly(const std::vector<const Label*>& labels);
    size_t size() const { return entries_.size(); }
    // How many times text was shaped (for tests of what the cache saves).
    std::uint64_t shapeCount() const { return shapes_; }

  private:
    struct Entry {
        bool shaped = false;
        std::string text;
        int pixelHeight = 0;
        ScreenRect box;
        TextAlignment alignment;
        bool wrap = true;
        Colour colour{1.0F};
        std::uint64_t fontGeneration = 0;
        TextLayout layout;
    };
    static bool matches(const Entry& e, const Font& font, const Label& label, int pixelHeight,
                        const ScreenRect& box);

    std::unordered_map<const Label*, Entry> entries_;
    std::uint64_t shapes_ = 0;
};

}  // namespace engine
