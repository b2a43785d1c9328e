/*
 * Loads a checked font file and serves scaled metrics, kerning and glyphs from it. A glyph request
 * looks in the cache first; on a miss it rasterises into the next free place on the current atlas
 * shelf and caches the result. When the atlas is full the request fails and sets a flag, and
 * resetAtlas() must run before the space can be used again. Cache, shelf position and atlas pixels
 * describe one another, so they change together.
 */
#include "engine/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/ui/font_check.h"

namespace engine {

namespace {
// Empty pixels kept right of and below each glyph, so that filtered sampling does not pick up a
// neighbour.
constexpr int kPadding = 1;
}

// `info` points into the bytes of `data`, so the two live together and `data` must not be changed
// after stbtt_InitFont.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scaleFor(int pixelHeight) const {
        return stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
    }
};

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, int atlasSize,
                                 std::string* why) {
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return nullptr;
    };
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) return fail("not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be opened");
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // stb_truetype reads wherever the file's offsets point: they are checked first.
    if (auto damage = findFontDamage(impl->data)) return fail(*damage);
    if (stbtt_InitFont(&impl->info, impl->data.data(), 0) == 0) return fail("not a usable font");
    return std::unique_ptr<Font>(new Font(std::move(impl), atlasSize));
}

Font::Font(std::unique_ptr<Impl> impl, int atlasSize) : impl_(std::move(impl)) {
    atlas_.width = atlasSize;
    atlas_.height = atlasSize;
    atlas_.alpha.assign(static_cast<size_t>(atlasSize) * static_cast<size_t>(atlasSize), 0);
}

Font::~Font() = default;

LineMetrics Font::metrics(int pixelHeight) const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
    const float s = impl_->scaleFor(pixelHeight);
    // Descent is negative below the baseline, so subtracting it adds height: 800, -200 and a gap
    // of 100 make 1100 font units, then scaled to pixels.
    return LineMetrics{static_cast<float>(ascent) * s,
                       static_cast<float>(ascent - descent + lineGap) * s};
}

float Font::kerning(char32_t left, char32_t right, int pixelHeight) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           impl_->scaleFor(pixelHeight);
}

std::optional<Glyph> Font::glyph(char32_t codepoint, int pixelHeight) {
    // The codepoint sits above the low 16 bits, which hold the height: 'A' (65) at 32 pixels gives
    // 65 * 65536 + 32 = 4259872.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(codepoint) << 16U) | static_cast<std::uint16_t>(pixelHeight);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const stbtt_fontinfo& info = impl_->info;
    const int cp = static_cast<int>(codepoint);
    const float s = impl_->scaleFor(pixelHeight);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, cp, s, s, &x0, &y0, &x1, &y1);

    Glyph g;
    g.advance = static_cast<float>(advance) * s;
    const int w = x1 - x0;
    const int h = y1 - y0;
    // A glyph without a bitmap, such as a space, takes no atlas room but is still cached for its
    // advance.
    if (w > 0 && h > 0) {
        // Shelf packing: fill rows left to right, start a new row when one is full.
        if (shelfX_ + w + kPadding > atlas_.width) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_ + kPadding;
            shelfHeight_ = 0;
        }
        // A failure is not cached, so the same glyph can be asked for again after resetAtlas().
        if (shelfY_ + h + kPadding > atlas_.height || w + kPadding > atlas_.width) {
            overflowed_ = true;
            return std::nullopt;
        }
        unsigned char* dst = atlas_.alpha.data() +
                             static_cast<size_t>(shelfY_) * static_cast<size_t>(atlas_.width) +
                             static_cast<size_t>(shelfX_);
        // The atlas width is passed as the row stride, so the bitmap's rows land one beneath
        // another within the larger image.
        stbtt_MakeCodepointBitmap(&info, dst, w, h, atlas_.width, s, s, cp);
        const Vec2 atlasSize{static_cast<float>(atlas_.width), static_cast<float>(atlas_.height)};
        g.offset = Vec2{static_cast<float>(x0), static_cast<float>(y0)};
        g.size = Vec2{static_cast<float>(w), static_cast<float>(h)};
        g.uvMin = Vec2{static_cast<float>(shelfX_), static_cast<float>(shelfY_)} / atlasSize;
        g.uvMax =
            Vec2{static_cast<float>(shelfX_ + w), static_cast<float>(shelfY_ + h)} / atlasSize;
        shelfX_ += w + kPadding;
        shelfHeight_ = std::max(shelfHeight_, h);
        ++atlas_.version;
    }
    glyphs_.emplace(key, g);
    return g;
}

// Cached uvs would point at wiped pixels, so the cache goes with them. The version keeps rising
// rather than restarting, which lets a holder of the old number see the change.
void Font::resetAtlas() {
    glyphs_.clear();
    std::fill(atlas_.alpha.begin(), atlas_.alpha.end(), std::uint8_t{0});
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    overflowed_ = false;
    ++atlas_.version;
    ++generation_;
}

}  // namespace engine
