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
// one before it (rounded down, at least one texel) down to 1 x 1, as OpenGL sizes a mip chain:
// every texel the mean of the texels of the picture that it covers.
std::vector<ImageLevel> mipLevels(const std::uint8_t* pixels, int width, int height, int channels);

}  // namespace engine
