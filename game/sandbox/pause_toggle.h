#pragma once
// The sandbox's pause: each call of "Toggle" freezes or resumes game time and shows or hides
// the paused panel.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class PauseToggle : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<PauseToggle>& b);

    engine::ObjectRef pausedPanel;

    void Toggle();
    bool paused() const { return paused_; }

  private:
    bool paused_ = false;
};

}  // namespace game
