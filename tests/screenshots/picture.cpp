/*
 * Turns RGBA bytes into one Rgb per pixel and computes numbers over regions of the result. Regions
 * are half-open rectangles: clip and around build them from float positions and clamp them to the
 * picture, and the measures then read the pixels through at. Nothing on that path checks bounds
 * again, so a rectangle made by hand must already lie inside the picture.
 */
#include "tests/screenshots/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

namespace screenshots {

namespace {
int farthestChannel(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
}  // namespace

Picture::Picture(int width, int height, const std::vector<std::uint8_t>& rgba)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {
    // The highest byte read for a pixel is i * 4 + 2, as alpha is dropped. A buffer that is too
    // short leaves the remaining pixels black.
    for (size_t i = 0; i < pixels_.size() && i * 4 + 2 < rgba.size(); ++i)
        pixels_[i] = {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]};
}

Rgb Picture::at(int x, int y) const {
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

// Rounds inwards, so that pixels only partly covered by the edges stay out: 2.3 to 7.8 becomes [3,
// 7). A sliver such as 2.3 to 2.8 becomes x0 = 3, x1 = 2, which empty() reports.
PixelRect Picture::clip(const engine::ScreenRect& r) const {
    return {std::clamp(static_cast<int>(std::ceil(r.min.x)), 0, width_),
            std::clamp(static_cast<int>(std::ceil(r.min.y)), 0, height_),
            std::clamp(static_cast<int>(std::floor(r.max.x)), 0, width_),
            std::clamp(static_cast<int>(std::floor(r.max.y)), 0, height_)};
}

PixelRect Picture::around(float x, float y, int halfWidth, int halfHeight) const {
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    return {std::clamp(cx - halfWidth, 0, width_), std::clamp(cy - halfHeight, 0, height_),
            std::clamp(cx + halfWidth, 0, width_), std::clamp(cy + halfHeight, 0, height_)};
}

double Picture::lumaSpread(const PixelRect& r) const {
    if (r.empty()) return 0.0;
    double sum = 0.0, squares = 0.0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const double l = at(x, y).luma();
            sum += l;
            squares += l * l;
        }
    }
    const double n = static_cast<double>(r.width()) * r.height();
    const double mean = sum / n;
    // On a flat region rounding can push the variance slightly below zero, and sqrt would then
    // give NaN.
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
}

double Picture::grain(const PixelRect& r) const {
    // A step needs a left neighbour, so one column has none and the divisor below would be zero.
    if (r.width() < 2 || r.height() < 1) return 0.0;
    double steps = 0.0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0 + 1; x < r.x1; ++x)
            steps += std::abs(at(x, y).luma() - at(x - 1, y).luma());
    return steps / (static_cast<double>(r.width() - 1) * r.height());
}

// Both pictures are read at the same coordinates, so r must fit inside other as well.
double Picture::differs(const Picture& other, const PixelRect& r, int tolerance) const {
    if (r.empty()) return 0.0;
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (farthestChannel(at(x, y), other.at(x, y)) > tolerance) ++count;
    return static_cast<double>(count) / (static_cast<double>(r.width()) * r.height());
}

Rgb Picture::commonColour(const PixelRect& r) const {
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const Rgb c = at(x, y);
            // Adding 4 before dividing rounds to the nearest step of 8: 250 gives 31 and returns
            // as 248, while 252 gives 32, hence the cap at 255 below.
            ++counts[{(c.r + 4) / 8, (c.g + 4) / 8, (c.b + 4) / 8}];
        }
    }
    // On a tie the first key in map order wins, which is the darkest red, then green, then blue.
    // An empty region has no counts and yields black.
    auto best = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    if (best == counts.end()) return {};
    const auto& [r8, g8, b8] = best->first;
    return {std::min(r8 * 8, 255), std::min(g8 * 8, 255), std::min(b8 * 8, 255)};
}

PixelRect Picture::standingOut(const PixelRect& r, Rgb fill, int tolerance) const {
    // Starts inside out, so the first pixel found sets all four sides. If none is found the box
    // stays reversed and counts as empty.
    PixelRect box{r.x1, r.y1, r.x0, r.y0};
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            if (farthestChannel(at(x, y), fill) <= tolerance) continue;
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x + 1);
            box.y1 = std::max(box.y1, y + 1);
        }
    }
    return box;
}

}  // namespace screenshots
