#pragma once
// The smaller levels of a texture's mip chain, made on the CPU. A driver that makes them itself
// (glGenerateMipmap) draws each level with a shader of its own, which a software renderer first
// has to compile: on llvmpipe that alone cost the first frame about 80 ms.
#include <cstdint>
#include <vector>

namespace engine {

struct ImageLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // `channels` bytes a texel, rows packed
};

// Levels 1, 2, ... of a `width` x `height` picture of `channels` bytes a texel, each half the
// one before it (rounded down, at least one texel) down to 1 x 1, as OpenGL sizes a mip chain.
// Each texel is what a bilinear lookup at the middle of the 2 x 2 texels it covers gives in
// 8-bit arithmetic, as a driver's own mipmap draws it: the mean of each row's pair, rounded half
// up, then the mean of the two, rounded half up. (A plain mean rounded to the nearest would be
// as good a picture, but a level or two darker than the one the game has always shown, far off.)
// Of an odd size, the last row or column counts twice.
std::vector<ImageLevel> mipLevels(const std::uint8_t* pixels, int width, int height, int channels);

}  // namespace engine
