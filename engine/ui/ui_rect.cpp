#include "engine/ui/ui_rect.h"

namespace engine {

void UiRect::reflect(ClassBuilder<UiRect>& b) {
    b.field("anchorMin", &UiRect::anchorMin);
    b.field("anchorMax", &UiRect::anchorMax);
    b.field("offsetMin", &UiRect::offsetMin);
    b.field("offsetMax", &UiRect::offsetMax);
    b.field("pivot", &UiRect::pivot);
}

ScreenRect UiRect::place(const ScreenRect& parent, float canvasScale, Vec2 localScale) const {
    ScreenRect r;
    r.min = parent.at(Vec2{anchorMin}) + Vec2{offsetMin} * canvasScale;
    r.max = parent.at(Vec2{anchorMax}) + Vec2{offsetMax} * canvasScale;
    if (localScale != Vec2{1.0F}) {
        const Vec2 p = r.at(Vec2{pivot});
        r.min = p + (r.min - p) * localScale;
        r.max = p + (r.max - p) * localScale;
    }
    return r;
}

}  // namespace engine
