/*
 * Merges touch, key and gamepad button into one pressed and held state, and sends the operation to
 * the target at a press. Touches arrive as events and are kept as a set of fingers and a frame
 * number, while key and pad are read afresh from the input service at each query.
 */
#include "kits/touch/control_button.h"

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace kits {

void ControlButton::reflect(engine::ClassBuilder<ControlButton>& b) {
    b.field("key", &ControlButton::key);
    b.field("padButton", &ControlButton::padButton);
    b.field("target", &ControlButton::target);
    b.field("operation", &ControlButton::operation);
    b.readOnly("held", &ControlButton::held);
}

std::uint64_t ControlButton::frame() const {
    return engine().clock().now().frame;
}

bool ControlButton::keyPressed() const {
    const engine::Input* in = engine().findService<engine::Input>();
    if (!in) return false;
    return (!key.empty() && in->keyPressed(key)) ||
           (!padButton.empty() && in->gamepadButtonPressed(padButton));
}

bool ControlButton::pressed() const {
    if (!live()) return false;
    // Frame 0 stands for no touch yet, so it never counts as a touch press.
    return (touchPressFrame_ != 0 && touchPressFrame_ == frame()) || keyPressed();
}

bool ControlButton::held() const {
    if (!live()) return false;
    if (!fingers_.empty()) return true;
    const engine::Input* in = engine().findService<engine::Input>();
    if (!in) return false;
    return (!key.empty() && in->keyHeld(key)) ||
           (!padButton.empty() && in->gamepadButtonHeld(padButton));
}

bool ControlButton::touchBegan(const engine::Touch& touch, const engine::ScreenRect& /*rect*/) {
    fingers_.insert(touch.id);
    touchPressFrame_ = frame();
    fire();
    return true;
}

void ControlButton::touchEnded(const engine::Touch& touch, const engine::ScreenRect& /*rect*/,
                               bool /*cancelled*/) {
    fingers_.erase(touch.id);
}

void ControlButton::onFrame() {
    // A touch earlier in this frame has already fired, so a key pressed along with it does not
    // fire again.
    if (keyPressed() && touchPressFrame_ != frame()) fire();
}

void ControlButton::onDisable() {
    // A finger kept here without its lift being seen would make the button read as held once
    // enabled again.
    fingers_.clear();
}

void ControlButton::fire() {
    if (operation.empty()) return;
    if (engine::SceneObject* t = target.get()) engine::sendToScripts(*t, operation);
}

}  // namespace kits
