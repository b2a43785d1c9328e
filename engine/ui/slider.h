#pragma once
// A horizontal slider: a finger that comes down on its rectangle sets the value from where it
// is along the rectangle's width and keeps setting it while it moves, until it lifts. The value
// runs minValue..maxValue, snapped to `step` when that is above 0. `handle` (a child placed by
// its anchors) is moved to the value and the image on `fill` is filled up to it.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/touch_receiver.h"

namespace engine {

class Slider final : public Component, public TouchReceiver {
  public:
    static void reflect(ClassBuilder<Slider>& b);

    float minValue = 0.0F;
    float maxValue = 1.0F;
    float step = 0.0F;
    ObjectRef handle;
    ObjectRef fill;

    float value() const { return value_; }
    // Clamped and snapped; moves the handle and the fill. Not a player's change.
    void setValue(float value);
    // 0 at minValue, 1 at maxValue.
    float fraction() const;
    // Moves on each time a finger changed the value, so a listener can tell the player's
    // changes from its own.
    std::uint64_t playerChanges() const { return playerChanges_; }

    bool touchBegan(const Touch& touch, const ScreenRect& rect) override;
    void touchMoved(const Touch& touch, const ScreenRect& rect) override;
    void touchEnded(const Touch& touch, const ScreenRect& rect, bool cancelled) override;

  protected:
    void wentLive() override { showValue(); }

  private:
    void slideTo(Vec2 point, const ScreenRect& rect);
    float snapped(float value) const;
    void showValue();

    float value_ = 0.0F;
    int touchId_ = -1;
    std::uint64_t playerChanges_ = 0;
};

}  // namespace engine
