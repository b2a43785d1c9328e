/*
 * Turns one held finger, or the keys and stick when no finger is held, into a drag for the current
 * frame. The touch callbacks write heldId_, touchDelta_ and deltaFrame_; dragDelta() reads them
 * without changing them, so several readers in one frame can share a touch drag. The frame stamp
 * makes an old delta expire by itself, with no reset between frames.
 */
#include "kits/touch/touch_pad.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/persist/int_store.h"

namespace kits {

void TouchPad::reflect(engine::ClassBuilder<TouchPad>& b) {
    b.field("counter", &TouchPad::counter);
    b.field("progressKey", &TouchPad::progressKey);
    b.field("progressValue", &TouchPad::progressValue);
    b.field("stickSpeed", &TouchPad::stickSpeed);
    b.field("keyboard", &TouchPad::keyboard);
    b.field("gamepad", &TouchPad::gamepad);
    b.readOnly("touchHeld", &TouchPad::touchHeld);
}

std::uint64_t TouchPad::frame() const {
    return engine().clock().now().frame;
}

engine::Vec2 TouchPad::dragDelta() const {
    if (!live()) return engine::Vec2{0.0F};
    // A held finger shuts out keys and stick even while it rests: a delta stamped in frame 10
    // reads as zero in frame 11.
    if (heldId_ >= 0) return deltaFrame_ == frame() ? touchDelta_ : engine::Vec2{0.0F};
    const engine::Input* in = engine().findService<engine::Input>();
    if (!in) return engine::Vec2{0.0F};
    engine::Vec2 push{0.0F};
    if (keyboard) {
        const auto key = [&](const char* name) { return in->keyHeld(name) ? 1.0F : 0.0F; };
        push += engine::Vec2{key("Right") - key("Left"), key("Down") - key("Up")};
    }
    if (gamepad) {
        engine::Vec2 stick{in->gamepadAxis("rightx"), in->gamepadAxis("righty")};
        // Dead zone: a stick at (0.1, 0.1) has length 0.14 and is dropped, while one at 0.15 or
        // more passes unscaled.
        if (glm::length(stick) < 0.15F) stick = engine::Vec2{0.0F};
        push += stick;
    }
    // Speed times unscaled seconds gives pixels for this frame: a full push at 900 over 1/60 s is
    // 15. Keys and stick add up, so both together give 30.
    return push * stickSpeed * engine().clock().unscaledDt();
}

bool TouchPad::touchBegan(const engine::Touch& touch, const engine::ScreenRect& /*rect*/) {
    if (heldId_ < 0) {
        heldId_ = touch.id;
        touchDelta_ = engine::Vec2{0.0F};
    }
    return true;
}

void TouchPad::touchMoved(const engine::Touch& touch, const engine::ScreenRect& /*rect*/) {
    engine().log().info("move");
    if (touch.id != heldId_) return;
    touchDelta_ = touch.delta;
    deltaFrame_ = frame();
    countMove();
}

void TouchPad::countMove() {
    ++counter;
    // The 81st move gets past this line; the count then restarts even when there is no store or
    // key to write to.
    if (counter < kMovesPerCameraStep) return;
    auto* store = engine().findService<engine::IntStore>();
    if (store && !progressKey.empty()) store->set(progressKey, progressValue);
    counter = 0;
}

void TouchPad::touchEnded(const engine::Touch& touch, const engine::ScreenRect& /*rect*/,
                          bool /*cancelled*/) {
    if (touch.id == heldId_) heldId_ = -1;
}

void TouchPad::wentDormant() {
    // Dropping the hold here lets a new finger take the pad even if the old touch's end is never
    // delivered.
    heldId_ = -1;
}

}  // namespace kits
