#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

void AnimationSystem::frameStage(FrameStage stage, const FrameTime& time) {
    if (stage != FrameStage::Animation) return;
    // Controllers that come live during the pass start next frame.
    animators_.forEach([&](Animator& item) { item.advance(time.dt); });
}

}  // namespace engine
