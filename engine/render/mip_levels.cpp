/*
 * Builds the chain by halving, each level from the bytes of the one before and the first from the
 * caller's pixels. A 1 x 1 picture gives an empty list.
 */
#include "engine/render/mip_levels.h"

#include <algorithm>

namespace engine {

namespace {

int halfUp(int a, int b) {
    return (a + b + 1) >> 1;
}

ImageLevel halved(const std::uint8_t* above, int width, int height, int channels) {
    ImageLevel level;
    level.width = std::max(width / 2, 1);
    // The minimum of 1 lets a long picture finish: 4 x 1 goes to 2 x 1, then 1 x 1.
    level.height = std::max(height / 2, 1);
    level.pixels.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) *
                        static_cast<size_t>(channels));
    // The clamp matters once a side is 1: the second sample then reads the same texel again.
    auto at = [&](int x, int y, int c) {
        const size_t i =
            (static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
             static_cast<size_t>(std::min(x, width - 1))) *
                static_cast<size_t>(channels) +
            static_cast<size_t>(c);
        return static_cast<int>(above[i]);
    };
    std::uint8_t* out = level.pixels.data();
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // The order shows in the result: 0, 1 above 0, 0 gives 1 and 0, then 1, where a
                // plain mean is 0.25.
                const int top = halfUp(at(2 * x, 2 * y, c), at(2 * x + 1, 2 * y, c));
                const int bottom = halfUp(at(2 * x, 2 * y + 1, c), at(2 * x + 1, 2 * y + 1, c));
                *out++ = static_cast<std::uint8_t>(halfUp(top, bottom));
            }
        }
    }
    return level;
}

}  // namespace

std::vector<ImageLevel> mipLevels(const std::uint8_t* pixels, int width, int height, int channels) {
    std::vector<ImageLevel> levels;
    const std::uint8_t* above = pixels;
    while (width > 1 || height > 1) {
        levels.push_back(halved(above, width, height, channels));
        // Points into the newest level; halved has finished reading it before push_back can move
        // the list.
        above = levels.back().pixels.data();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

}  // namespace engine
