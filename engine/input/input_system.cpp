/*
 * Calls applyFrame when the Input stage runs and ignores other stages.
 */
#include "engine/input/input_system.h"

#include "engine/input/input.h"

namespace engine {

void InputSystem::frameStage(FrameStage stage, const FrameTime& /*time*/) {
    if (stage == FrameStage::Input) input_.applyFrame();
}

}  // namespace engine
