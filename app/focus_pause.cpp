/*
 * Stops the clock while the input queue reports no focus and restores its time scale afterwards,
 * checking at the Input stage of a frame.
 */
#include "app/focus_pause.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"

namespace app {

void FocusPause::pause(engine::Clock& clock) {
    // Without this guard the second unfocused frame would save 0 as the scale to restore, and time
    // would stay stopped.
    if (paused_) return;
    paused_ = true;
    savedScale_ = clock.timeScale();
    clock.setTimeScale(0.0F);
}

void FocusPause::resume(engine::Clock& clock) {
    if (!paused_) return;
    paused_ = false;
    if (clock.timeScale() == 0.0F) clock.setTimeScale(savedScale_);
}

void FocusPauseSystem::frameStage(engine::FrameStage stage, const engine::FrameTime& /*time*/) {
    if (stage != engine::FrameStage::Input) return;
    if (input_.focused()) {
        pause_.resume(clock_);
    } else {
        pause_.pause(clock_);
    }
}

}  // namespace app
