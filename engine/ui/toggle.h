#pragma once
// An on/off switch: a touch that begins on it and lifts inside it flips it. The object on
// `check` is shown while it is on (the switch's knob or tick).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/touch_receiver.h"

namespace engine {

class Toggle final : public Component, public TouchReceiver {
  public:
    static void reflect(ClassBuilder<Toggle>& b);

    ObjectRef check;

    bool on() const { return on_; }
    // Not a player's change.
    void setOn(bool on);
    // Moves on with each flip by a finger.
    std::uint64_t playerChanges() const { return playerChanges_; }

    bool touchBegan(const Touch& touch, const ScreenRect& rect) override;
    void touchEnded(const Touch& touch, const ScreenRect& rect, bool cancelled) override;

  protected:
    void wentLive() override { showState(); }

  private:
    void showState();

    bool on_ = false;
    std::uint64_t playerChanges_ = 0;
};

}  // namespace engine
