/*
 * Turns one finger, the keys or the gamepad into a stick value. touchBegan claims a finger and
 * fixes the centre and radius, follow measures each move against them and shifts the knob, and
 * release undoes this on lift or when the component goes dormant. value picks the source at each
 * call: a held finger wins even while it rests in the dead zone, then the keys, then the gamepad.
 */
#include "kits/touch/joystick.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "kits/touch/stick_math.h"

namespace kits {

void Joystick::reflect(engine::ClassBuilder<Joystick>& b) {
    b.field("deadZone", &Joystick::deadZone);
    b.field("floating", &Joystick::floating);
    b.field("safeInset", &Joystick::safeInset);
    b.field("keyboard", &Joystick::keyboard);
    b.field("gamepad", &Joystick::gamepad);
    b.field("base", &Joystick::base);
    b.field("handle", &Joystick::handle);
    b.readOnly("horizontal", &Joystick::horizontal);
    b.readOnly("vertical", &Joystick::vertical);
    b.readOnly("touchHeld", &Joystick::touchHeld);
}

engine::Input* Joystick::input() const {
    return engine().findService<engine::Input>();
}

engine::Vec2 Joystick::value() const {
    if (!live()) return engine::Vec2{0.0F};
    if (touchId_ >= 0) return touchValue_;
    const engine::Input* in = input();
    if (!in) return engine::Vec2{0.0F};
    if (keyboard) {
        const auto key = [&](const char* name) { return in->keyHeld(name) ? 1.0F : 0.0F; };
        const engine::Vec2 keys{key("D") - key("A"), key("W") - key("S")};
        // W and D give (1, 1), scaled to about (0.71, 0.71) so that diagonals are no stronger.
        // Opposite keys cancel out and let the gamepad be read.
        if (keys != engine::Vec2{0.0F}) return keys / glm::length(keys);
    }
    if (gamepad) {
        // SDL's y axis grows downwards; forward is up.
        const engine::Vec2 raw{in->gamepadAxis("leftx"), -in->gamepadAxis("lefty")};
        return applyDeadZone(raw, deadZone);
    }
    return engine::Vec2{0.0F};
}

bool Joystick::touchBegan(const engine::Touch& touch, const engine::ScreenRect& rect) {
    if (touchId_ >= 0) return false;  // one finger steers; a second one falls through
    engine::ScreenRect ring = rect;
    auto* ui = scene().system<engine::UiSystem>();
    if (ui && base) {
        if (auto r = ui->rectOf(*base)) ring = *r;
    }
    // The floor of one pixel keeps the division in follow valid for an empty ring.
    radius_ = std::max(1.0F, std::min(ring.size().x, ring.size().y) * 0.5F);
    centre_ = ring.centre();
    if (floating) {
        const engine::Input* in = input();
        const engine::Vec2 screen =
            in ? engine::Vec2{in->screenWidth(), in->screenHeight()} : rect.max;
        centre_ = clampIntoSafeArea(touch.position, radius_, safeInset, screen);
    }
    touchId_ = touch.id;
    placeVisuals(centre_, rect);
    // The finger may already be off centre, so the first value is worked out at once; centre_ and
    // radius_ must be set by now.
    follow(touch.position);
    return true;
}

void Joystick::touchMoved(const engine::Touch& touch, const engine::ScreenRect& /*rect*/) {
    if (touch.id == touchId_) follow(touch.position);
}

void Joystick::touchEnded(const engine::Touch& touch, const engine::ScreenRect& /*rect*/,
                          bool /*cancelled*/) {
    if (touch.id == touchId_) release();
}

void Joystick::wentDormant() {
    // A touch id kept past this point without a lift would turn away later fingers.
    release();
}

void Joystick::follow(engine::Vec2 fingerAt) {
    const engine::Vec2 offset = (fingerAt - centre_) / radius_;
    // Screen y grows downwards, so it is flipped for the value but not for the knob. With a radius
    // of 100, a dead zone of 0.15 and a finger 50 pixels to the right, x is about 0.41 and the
    // knob's anchor is (0.75, 0.5).
    touchValue_ = applyDeadZone(engine::Vec2{offset.x, -offset.y}, deadZone);
    if (auto* h = handle.get()) {
        if (auto* r = h->find<engine::UiRect>()) {
            // The knob travels the ring's radius at most.
            const engine::Vec2 shown =
                glm::length(offset) > 1.0F ? offset / glm::length(offset) : offset;
            const engine::Vec3 anchor{0.5F + shown.x * 0.5F, 0.5F + shown.y * 0.5F, 0.0F};
            r->setAnchors(anchor, anchor);
        }
    }
}

void Joystick::release() {
    touchId_ = -1;
    touchValue_ = engine::Vec2{0.0F};
    if (auto* h = handle.get()) {
        if (auto* r = h->find<engine::UiRect>())
            r->setAnchors(engine::Vec3{0.5F}, engine::Vec3{0.5F});
    }
}

void Joystick::placeVisuals(engine::Vec2 centre, const engine::ScreenRect& area) {
    if (!floating) return;
    auto* b = base.get();
    // The anchors are worked out as fractions of this object's rectangle, so they fit only a
    // direct child.
    if (!b || b->parent() != &object()) return;
    if (auto* r = b->find<engine::UiRect>()) {
        const engine::Vec2 size = area.size();
        if (size.x <= 0.0F || size.y <= 0.0F) return;
        const engine::Vec2 at = (centre - area.min) / size;
        r->setAnchors(engine::Vec3{at.x, at.y, 0.0F}, engine::Vec3{at.x, at.y, 0.0F});
    }
}

}  // namespace kits
