#pragma once
// A UI component that can take touches: a button, or a kit's joystick or camera drag pad. A
// touch that begins on the topmost receiver's rectangle is offered to it; if it accepts, it owns
// that touch until the touch ends, wherever the finger goes.
#include "engine/input/touch.h"
#include "engine/ui/screen_rect.h"

namespace engine {

class TouchReceiver {
  public:
    // `rect` is the receiver's rectangle in this frame's layout. Return true to own the touch.
    virtual bool touchBegan(const Touch& touch, const ScreenRect& rect) = 0;
    virtual void touchMoved(const Touch& /*touch*/, const ScreenRect& /*rect*/) {}
    // The touch lifted (or was cancelled, or the receiver's object went inactive: cancelled).
    virtual void touchEnded(const Touch& /*touch*/, const ScreenRect& /*rect*/,
                            bool /*cancelled*/) {}

  protected:
    TouchReceiver() = default;
    ~TouchReceiver() = default;
    TouchReceiver(const TouchReceiver&) = default;
    TouchReceiver& operator=(const TouchReceiver&) = default;
};

}  // namespace engine
