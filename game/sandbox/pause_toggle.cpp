/*
 * Flips one flag per call and derives both the clock's time scale, 0 or 1, and the panel's
 * visibility from it.
 */
#include "game/sandbox/pause_toggle.h"

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"

namespace game {

void PauseToggle::reflect(engine::ClassBuilder<PauseToggle>& b) {
    b.field("pausedPanel", &PauseToggle::pausedPanel);
    b.readOnly("paused", &PauseToggle::paused);
    b.op("Toggle", &PauseToggle::Toggle);
}

void PauseToggle::Toggle() {
    paused_ = !paused_;
    clock().setTimeScale(paused_ ? 0.0F : 1.0F);
    // The panel is optional: without one, time still stops.
    if (engine::SceneObject* panel = pausedPanel.get()) panel->setActive(paused_);
}

}  // namespace game
