#pragma once
// An on-screen action button (jump, hit, ...). It reads as pressed in the frame a finger comes
// down on it, and held while any finger that came down on it stays; its key (by scancode name)
// and gamepad button count the same. With a target and an operation it also calls that
// operation on the target's scripts at each press. A hidden (inactive) button is neither
// pressed nor held, by touch, key or gamepad alike.
#include <set>
#include <string>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "engine/ui/touch_receiver.h"

namespace kits {

class ControlButton : public engine::Script, public engine::TouchReceiver {
  public:
    static void reflect(engine::ClassBuilder<ControlButton>& b);

    std::string key;        // e.g. "Space"; empty: no key
    std::string padButton;  // e.g. "a"; empty: no gamepad button
    engine::ObjectRef target;
    std::string operation;

    bool pressed() const;
    bool held() const;

    bool touchBegan(const engine::Touch& touch, const engine::ScreenRect& rect) override;
    void touchEnded(const engine::Touch& touch, const engine::ScreenRect& rect,
                    bool cancelled) override;
    void onFrame() override;
    void onDisable() override;

  private:
    std::uint64_t frame() const;
    bool keyPressed() const;
    void fire();

    std::set<int> fingers_;
    std::uint64_t touchPressFrame_ = 0;
};

}  // namespace kits
