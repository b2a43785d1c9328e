#pragma once
// Sits on the canvas of the on-screen controls and writes, under each control button's caption,
// the key or gamepad button that works it while the player uses the keyboard or a gamepad
// ("Jump" becomes "Jump\nSpace" or "Jump\nA"); a touch gives the plain captions back. Buttons
// without a key (or pad button) keep their caption.
#include <string>
#include <vector>

#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace engine {
class Label;
}

namespace kits {

class ControlButton;

enum class HintDevice { Touch, Keyboard, Gamepad };

// The caption a button shows for the device in use.
std::string hintedCaption(const std::string& caption, const std::string& key,
                          const std::string& padButton, HintDevice device);

class ControlHints : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<ControlHints>& b);
    void onStart() override;
    void onFrame() override;

  private:
    struct Hinted {
        engine::Label* label;
        const ControlButton* button;
        std::string caption;
    };
    void collect(engine::SceneObject& o);

    std::vector<Hinted> buttons_;
    HintDevice shown_ = HintDevice::Touch;
};

}  // namespace kits
