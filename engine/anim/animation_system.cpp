#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

void AnimationSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.push_back(&animator);
    }
}

void AnimationSystem::remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    if (walking_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

size_t AnimationSystem::liveCount() const {
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(),
                                             [](const Animator* a) { return a != nullptr; }));
}

void AnimationSystem::frameStage(FrameStage stage, const FrameTime& time) {
    if (stage != FrameStage::Animation) return;
    walking_ = true;
    // Controllers that come live during the pass start next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Animator* a = animators_[i]) a->advance(time.dt);
    }
    walking_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace engine
