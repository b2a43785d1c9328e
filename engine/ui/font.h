#pragma once
// A TrueType font (stb_truetype) whose glyphs are rasterised on demand, per whole-pixel size,
// into one coverage atlas the renderer uploads as a texture.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/draw_list.h"

namespace engine {

struct Glyph {
    float advance = 0.0F;
    // Bitmap box relative to the pen on the baseline (y down); empty for spaces.
    Vec2 offset{0.0F};
    Vec2 size{0.0F};
    Vec2 uvMin{0.0F};
    Vec2 uvMax{0.0F};
};

struct LineMetrics {
    float ascent = 0.0F;      // baseline below the line's top
    float lineHeight = 0.0F;  // top of one line to the top of the next
};

class Font {
  public:
    // nullptr when the file cannot be read, is not a font or is damaged; `why` then says which.
    static std::unique_ptr<Font> load(const std::filesystem::path& file, int atlasSize = 1024,
                                      std::string* why = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    LineMetrics metrics(int pixelHeight) const;
    // Rasterises the glyph into the atlas the first time it is asked for. nullopt only when the
    // atlas is full (see overflowed()).
    std::optional<Glyph> glyph(char32_t codepoint, int pixelHeight);
    float kerning(char32_t left, char32_t right, int pixelHeight) const;

    const FontAtlas& atlas() const { return atlas_; }
    // Set when a glyph did not fit; resetAtlas() empties it for a fresh start.
    bool overflowed() const { return overflowed_; }
    void resetAtlas();
    // Moves on with every resetAtlas(): glyph places from before no longer hold.
    std::uint64_t generation() const { return generation_; }

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, int atlasSize);

    std::unique_ptr<Impl> impl_;
    FontAtlas atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool overflowed_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
