/*
 * Flips a flag when a touch lifts inside the rectangle, and makes the object on `check` active or
 * inactive to match.
 */
#include "engine/ui/toggle.h"

#include "engine/core/scene_object.h"

namespace engine {

void Toggle::reflect(ClassBuilder<Toggle>& b) {
    b.field("check", &Toggle::check);
    b.property("on", &Toggle::on, &Toggle::setOn);
}

void Toggle::setOn(bool on) {
    on_ = on;
    showState();
}

void Toggle::showState() {
    if (auto* c = check.get()) c->setActive(on_);
}

bool Toggle::touchBegan(const Touch& /*touch*/, const ScreenRect& /*rect*/) {
    return true;
}

void Toggle::touchEnded(const Touch& touch, const ScreenRect& rect, bool cancelled) {
    // The touch is owned wherever it goes, so sliding off before lifting leaves the switch
    // unchanged.
    if (cancelled || !live() || !rect.contains(touch.position)) return;
    setOn(!on_);
    ++playerChanges_;
}

}  // namespace engine
