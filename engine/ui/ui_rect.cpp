/*
 * Publishes the rectangle's five vectors to the reflection builder through their change-counting
 * setters, and turns anchors, offsets and pivot into a screen rectangle.
 */
#include "engine/ui/ui_rect.h"

namespace engine {

void UiRect::reflect(ClassBuilder<UiRect>& b) {
    b.property("anchorMin", &UiRect::anchorMin, &UiRect::setAnchorMin);
    b.property("anchorMax", &UiRect::anchorMax, &UiRect::setAnchorMax);
    b.property("offsetMin", &UiRect::offsetMin, &UiRect::setOffsetMin);
    b.property("offsetMax", &UiRect::offsetMax, &UiRect::setOffsetMax);
    b.property("pivot", &UiRect::pivot, &UiRect::setPivot);
}

ScreenRect UiRect::place(const ScreenRect& parent, float canvasScale, Vec2 localScale) const {
    ScreenRect r;
    r.min = parent.at(Vec2{anchorMin_}) + Vec2{offsetMin_} * canvasScale;
    r.max = parent.at(Vec2{anchorMax_}) + Vec2{offsetMax_} * canvasScale;
    if (localScale != Vec2{1.0F}) {
        // The pivot point is taken before either corner moves: with corners at 100 and 200, pivot
        // 0.5 and scale 2, p is 150 and the corners become 50 and 250.
        const Vec2 p = r.at(Vec2{pivot_});
        r.min = p + (r.min - p) * localScale;
        r.max = p + (r.max - p) * localScale;
    }
    return r;
}

}  // namespace engine
