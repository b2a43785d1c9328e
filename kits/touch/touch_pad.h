#pragma once
// The camera drag pad: an area of the screen that turns the camera while a finger drags on it.
// Every touch that begins on the pad is delivered to it, but the pad holds only one at a time
// (the first); only the held touch turns the camera. Without a finger the pad reads the
// gamepad's right stick and the arrow keys as a drag of `stickSpeed` pixels per second.
//
// The pad also counts the move events of the touches it holds, across touches: after every 81
// such moves it stores `progressValue` under `progressKey` in the persisted store (when the
// scene names a key: a tutorial polls it to see the camera was turned) and counts afresh.
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/ui/touch_receiver.h"

namespace kits {

class TouchPad : public engine::Component, public engine::TouchReceiver {
  public:
    static constexpr int kMovesPerCameraStep = 81;
    static void reflect(engine::ClassBuilder<TouchPad>& b);

    int counter = 0;          // held-touch moves counted towards the next store
    std::string progressKey;  // empty: the count is stored nowhere
    int progressValue = 1;
    float stickSpeed = 900.0F;
    bool keyboard = true;
    bool gamepad = true;

    // The drag this frame in screen pixels (x right, y down).
    engine::Vec2 dragDelta() const;
    bool touchHeld() const { return heldId_ >= 0; }

    bool touchBegan(const engine::Touch& touch, const engine::ScreenRect& rect) override;
    void touchMoved(const engine::Touch& touch, const engine::ScreenRect& rect) override;
    void touchEnded(const engine::Touch& touch, const engine::ScreenRect& rect,
                    bool cancelled) override;

  protected:
    void wentDormant() override;

  private:
    std::uint64_t frame() const;
    void countMove();

    int heldId_ = -1;
    engine::Vec2 touchDelta_{0.0F};
    std::uint64_t deltaFrame_ = 0;
};

}  // namespace kits
