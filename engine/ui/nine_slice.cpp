#include "engine/ui/nine_slice.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// The three spans of one axis, as four cuts from min to max.
std::array<float, 4> cuts(float min, float max, float border) {
    return {min, min + border, max - border, max};
}

}  // namespace

void appendNineSlice(const UiQuad& whole, float uvBorder, float border, std::vector<UiQuad>& out) {
    const Vec2 size = whole.max - whole.min;
    const float b = std::clamp(border, 0.0F, std::min(size.x, size.y) * 0.5F);
    if (b <= 0.0F || uvBorder <= 0.0F) {
        out.push_back(whole);
        return;
    }
    const Vec2 uvSize = whole.uvMax - whole.uvMin;
    const auto xs = cuts(whole.min.x, whole.max.x, b);
    const auto ys = cuts(whole.min.y, whole.max.y, b);
    const auto us = cuts(whole.uvMin.x, whole.uvMax.x, uvBorder * uvSize.x);
    const auto vs = cuts(whole.uvMin.y, whole.uvMax.y, uvBorder * uvSize.y);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t col = 0; col < 3; ++col) {
            // The middle spans vanish on a quad exactly two borders wide.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            UiQuad q = whole;
            q.min = {xs[col], ys[row]};
            q.max = {xs[col + 1], ys[row + 1]};
            q.uvMin = {us[col], vs[row]};
            q.uvMax = {us[col + 1], vs[row + 1]};
            out.push_back(q);
        }
    }
}

}  // namespace engine
