#include "engine/render/mip_levels.h"

#include <stb_image_resize.h>

#include <algorithm>

namespace engine {

std::vector<ImageLevel> mipLevels(const std::uint8_t* pixels, int width, int height, int channels) {
    std::vector<ImageLevel> levels;
    int w = width, h = height;
    while (w > 1 || h > 1) {
        ImageLevel level;
        level.width = w = std::max(w / 2, 1);
        level.height = h = std::max(h / 2, 1);
        level.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) *
                            static_cast<size_t>(channels));
        // Each level straight from the full picture, so it is rounded once, not once a level.
        // A box filter over linear values; no channel is taken for alpha, so colours are not
        // weighted by it (nor are they by the driver).
        stbir_resize_uint8_generic(pixels, width, height, 0, level.pixels.data(), w, h, 0, channels,
                                   STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                   STBIR_COLORSPACE_LINEAR, nullptr);
        levels.push_back(std::move(level));
    }
    return levels;
}

}  // namespace engine
