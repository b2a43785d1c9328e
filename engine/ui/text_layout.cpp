/*
 * Turns UTF-8 text into positioned glyph quads. layoutText decodes the bytes to code points,
 * breakLines splits them into measured lines, and a last pass places each line's glyphs by the
 * alignment. Measuring and placing both ask the font for glyphs, and either can find one missing;
 * the result is then marked incomplete.
 */
#include "engine/ui/text_layout.h"

#include <cmath>
#include <optional>

#include "engine/ui/font.h"

namespace engine {

std::u32string decodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    // Each pass consumes at least one byte and adds one code point, so the byte count is always
    // enough room.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0U) == 0xC0) {
            extra = 1;
            cp = b & 0x1FU;
        } else if ((b & 0xF0U) == 0xE0) {
            extra = 2;
            cp = b & 0x0FU;
        } else if ((b & 0xF8U) == 0xF0) {
            extra = 3;
            cp = b & 0x07U;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = true;
        // Each continuation byte adds six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 gives
        // U+00E9.
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= text.size()) {
                ok = false;
                break;
            }
            const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0U) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6U) | (c & 0x3FU);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // `extra` picks the smallest value that needs that many bytes. C0 80 decodes to 0, below
        // 0x80, so it is refused.
        if (!ok || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still read. C0 80 therefore gives two replacements.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

struct Line {
    std::u32string text;
    // Leaves out trailing spaces, so they don't shift centred or right-aligned text.
    float width = 0.0F;
};

class Measurer {
  public:
    Measurer(Font& font, int px) : font_(font), px_(px) {}
    // Width of `text` without trailing spaces.
    float width(const std::u32string& text) {
        size_t end = text.size();
        while (end > 0 && text[end - 1] == U' ') --end;
        float w = 0.0F;
        for (size_t i = 0; i < end; ++i) {
            w += advance(text[i]);
            if (i + 1 < end) w += kerning(text[i], text[i + 1]);
        }
        return w;
    }
    float advance(char32_t c) {
        auto g = font_.glyph(c, px_);
        // A missing glyph counts as zero width, and the flag stays false for the rest of the
        // layout, since the line breaks may then be wrong.
        if (!g) complete = false;
        return g ? g->advance : 0.0F;
    }
    float kerning(char32_t left, char32_t right) const { return font_.kerning(left, right, px_); }
    bool complete = true;

  private:
    Font& font_;
    int px_;
};

// Greedy line breaking: letters are added until the line is too wide, then the tail moves to the
// next line. With 10-pixel letters, no kerning and a width of 40, "ab cd" reaches 50 at the d and
// splits into "ab " and "cd", the first line measuring 20.
std::vector<Line> breakLines(const std::u32string& text, float maxWidth, bool wrap, Measurer& m) {
    std::vector<Line> lines;
    std::u32string current;
    float width = 0.0F;  // of `current`, trailing spaces included
    auto finish = [&] {
        lines.push_back(Line{current, m.width(current)});
        current.clear();
        width = 0.0F;
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            finish();
            continue;
        }
        if (c == U'\r') continue;
        width += m.advance(c) + (current.empty() ? 0.0F : m.kerning(current.back(), c));
        current.push_back(c);
        // A space never causes a break, as trailing spaces don't count towards the line's width. A
        // lone character stays even when too wide, so a very narrow box gives one letter per line
        // and no empty lines.
        if (!wrap || c == U' ' || current.size() == 1 || width <= maxWidth) continue;
        // Too wide: break after the last space, or before this letter when there is none.
        const size_t space = current.find_last_of(U' ');
        std::u32string rest;
        if (space != std::u32string::npos) {
            rest = current.substr(space + 1);
            current.erase(space + 1);
        } else {
            rest = current.substr(current.size() - 1);
            current.pop_back();
        }
        finish();
        // The tail has to be copied out before finish, which clears `current`. Its width is
        // measured afresh because it no longer follows the text before it.
        current = std::move(rest);
        width = m.width(current);
    }
    // Runs even when `current` is empty, so "a\n" gives two lines.
    finish();
    return lines;
}

}  // namespace

TextLayout layoutText(Font& font, std::string_view text, int pixelHeight, const ScreenRect& box,
                      TextAlignment alignment, bool wrap, const Colour& colour) {
    TextLayout out;
    // Nothing to draw counts as a complete layout with no lines.
    if (text.empty() || pixelHeight <= 0) return out;
    Measurer m(font, pixelHeight);
    const std::vector<Line> lines = breakLines(decodeUtf8(text), box.size().x, wrap, m);
    const LineMetrics metrics = font.metrics(pixelHeight);
    out.lineCount = static_cast<int>(lines.size());

    const float total = metrics.lineHeight * static_cast<float>(lines.size());
    float top = box.min.y;
    // Text taller than the box spills out equally above and below: 120 in a box of 100 starts 10
    // above it.
    if (alignment.vertical == VerticalAlign::Middle) top += (box.size().y - total) * 0.5F;
    if (alignment.vertical == VerticalAlign::Bottom) top = box.max.y - total;

    for (const Line& line : lines) {
        float x = box.min.x;
        if (alignment.horizontal == HorizontalAlign::Centre)
            x += (box.size().x - line.width) * 0.5F;
        if (alignment.horizontal == HorizontalAlign::Right) x = box.max.x - line.width;
        const float baseline = top + metrics.ascent;
        for (size_t i = 0; i < line.text.size(); ++i) {
            const auto g = font.glyph(line.text[i], pixelHeight);
            if (!g) {
                out.complete = false;
                continue;
            }
            // Glyphs without a width only move x on. x itself is never rounded, so the rounding of
            // each quad doesn't add up along the line.
            if (g->size.x > 0.0F) {
                UiQuad q;
                // Whole pixels keep the glyphs crisp.
                q.min = Vec2{std::round(x + g->offset.x), std::round(baseline + g->offset.y)};
                q.max = q.min + g->size;
                q.uvMin = g->uvMin;
                q.uvMax = g->uvMax;
                q.colour = colour;
                q.texture = UiQuad::Texture::Font;
                out.quads.push_back(q);
            }
            x += g->advance;
            if (i + 1 < line.text.size())
                x += font.kerning(line.text[i], line.text[i + 1], pixelHeight);
        }
        top += metrics.lineHeight;
    }
    // Either pass can fail: a glyph missing only while measuring still means wrong widths, even if
    // every quad was placed.
    out.complete = out.complete && m.complete;
    return out;
}

}  // namespace engine
