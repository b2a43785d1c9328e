#pragma once
// A drawn frame read back as RGB, and the measures the screenshot tests judge it by: how much
// its colours vary over a region, how grainy a surface is, where something stands out of a
// button's fill, and how far two pictures of one region differ.
#include <cstdint>
#include <vector>

#include "engine/ui/screen_rect.h"

namespace screenshots {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// Whole pixels, clamped to the picture.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class Picture {
  public:
    // RGBA, top row first, as RenderTarget::readPixels gives it.
    Picture(int width, int height, const std::vector<std::uint8_t>& rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const;
    PixelRect whole() const { return {0, 0, width_, height_}; }
    PixelRect clip(const engine::ScreenRect& r) const;
    PixelRect around(float x, float y, int halfWidth, int halfHeight) const;

    // The standard deviation of the luma over `r`.
    double lumaSpread(const PixelRect& r) const;
    // The mean luma step between horizontal neighbours: near 0 on a flat-shaded face, well
    // above it on a textured one.
    double grain(const PixelRect& r) const;
    // The share of the pixels of `r` whose colour is more than `tolerance` (in any channel)
    // away from `other`'s.
    double differs(const Picture& other, const PixelRect& r, int tolerance) const;
    // The most common colour of `r` (to the nearest 8 in each channel).
    Rgb commonColour(const PixelRect& r) const;
    // The box around every pixel of `r` more than `tolerance` from `fill`; empty when none is.
    PixelRect standingOut(const PixelRect& r, Rgb fill, int tolerance) const;

  private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

}  // namespace screenshots
