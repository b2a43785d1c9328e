#pragma once
// The on-screen analog joystick. A touch that begins on its rectangle is its own until it lifts,
// so buttons keep working under other fingers while the stick is held. Fixed, it is centred on
// its base; floating, the base jumps to where the finger came down, kept inside the screen's
// safe area (the input's safe insets, then `safeInset` more). Without a finger on it the stick
// reads WASD (by scancode) and the gamepad's left stick instead. Values run -1..1: x to the right,
// y forward (up the screen).
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/touch_receiver.h"

namespace engine {
class Input;
}

namespace kits {

class Joystick : public engine::Component, public engine::TouchReceiver {
  public:
    static void reflect(engine::ClassBuilder<Joystick>& b);

    float deadZone = 0.15F;  // fraction of full travel
    bool floating = false;
    float safeInset = 24.0F;  // screen pixels kept clear at every edge
    bool keyboard = true;
    bool gamepad = true;
    engine::ObjectRef base;    // the ring; its rectangle sets the travel (half its smaller side)
    engine::ObjectRef handle;  // the knob drawn at the finger, a child of `base`

    // The stick this frame, from the finger, else the keys, else the gamepad.
    engine::Vec2 value() const;
    float horizontal() const { return value().x; }
    float vertical() const { return value().y; }
    bool touchHeld() const { return touchId_ >= 0; }

    bool touchBegan(const engine::Touch& touch, const engine::ScreenRect& rect) override;
    void touchMoved(const engine::Touch& touch, const engine::ScreenRect& rect) override;
    void touchEnded(const engine::Touch& touch, const engine::ScreenRect& rect,
                    bool cancelled) override;

  protected:
    void wentDormant() override;

  private:
    engine::Input* input() const;
    void follow(engine::Vec2 fingerAt);
    void release();
    void placeVisuals(engine::Vec2 centre, const engine::ScreenRect& area);

    int touchId_ = -1;
    engine::Vec2 centre_{0.0F};
    float radius_ = 1.0F;
    engine::Vec2 touchValue_{0.0F};
};

}  // namespace kits
