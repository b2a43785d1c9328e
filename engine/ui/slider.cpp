/*
 * Turns a finger's place along a rectangle into a value and shows it on the handle and fill.
 * Touches reach slideTo, which calls setValue, which snaps and then calls showValue. Only slideTo
 * counts a player's change.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Slider::reflect(ClassBuilder<Slider>& b) {
    b.field("minValue", &Slider::minValue);
    b.field("maxValue", &Slider::maxValue);
    b.field("step", &Slider::step);
    b.field("handle", &Slider::handle);
    b.field("fill", &Slider::fill);
    b.property("value", &Slider::value, &Slider::setValue);
}

float Slider::snapped(float value) const {
    // The limits are ordered first because std::clamp needs low <= high, and minValue may be the
    // larger one.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float v = std::clamp(value, lo, hi);
    // Steps count from the lower limit. With 0..10 and step 4, 9 becomes 8, while 10 rounds to 12
    // and needs the second clamp.
    if (step > 0.0F) v = std::clamp(lo + std::round((v - lo) / step) * step, lo, hi);
    return v;
}

void Slider::setValue(float value) {
    value_ = snapped(value);
    showValue();
}

float Slider::fraction() const {
    const float span = maxValue - minValue;
    // A reversed range works too: from 10 to 0, value 4 gives -6 / -10 = 0.6.
    return span == 0.0F ? 0.0F : std::clamp((value_ - minValue) / span, 0.0F, 1.0F);
}

void Slider::showValue() {
    const float f = fraction();
    if (auto* h = handle.get()) {
        if (auto* r = h->find<UiRect>()) {
            const Vec3 min = r->anchorMin();
            const Vec3 max = r->anchorMax();
            r->setAnchors(Vec3{f, min.y, 0.0F}, Vec3{f, max.y, 0.0F});
        }
    }
    if (auto* o = fill.get()) {
        if (auto* image = o->find<Image>()) image->setFillAmount(f);
    }
}

void Slider::slideTo(Vec2 point, const ScreenRect& rect) {
    const float width = rect.size().x;
    if (width <= 0.0F) return;
    const float f = std::clamp((point.x - rect.min.x) / width, 0.0F, 1.0F);
    // Compared after snapping, so a finger moving within one step counts nothing.
    const float before = value_;
    setValue(minValue + f * (maxValue - minValue));
    if (value_ != before) ++playerChanges_;
}

bool Slider::touchBegan(const Touch& touch, const ScreenRect& rect) {
    // One finger at a time: -1 means none, and a second touch is refused until the first ends.
    if (touchId_ >= 0) return false;
    touchId_ = touch.id;
    slideTo(touch.position, rect);
    return true;
}

void Slider::touchMoved(const Touch& touch, const ScreenRect& rect) {
    if (touch.id == touchId_) slideTo(touch.position, rect);
}

void Slider::touchEnded(const Touch& touch, const ScreenRect& rect, bool cancelled) {
    if (touch.id != touchId_) return;
    if (!cancelled) slideTo(touch.position, rect);
    touchId_ = -1;
}

}  // namespace engine
