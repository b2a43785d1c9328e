/*
 * Turns taps, stick pushes and swipes into injected touch events. A tap is complete within one
 * call, while the stick and the swipe stay down between calls: stickAt_ holds the stick finger's
 * last point, and a non-negative swipeFrame_ marks a running swipe. After startSwipe(),
 * stepSwipe() has to be called until it returns false, or releaseAll() must end the touch.
 */
#include "app/bot/touch_hands.h"

#include <algorithm>

#include "engine/input/input.h"

namespace app::bot {

void TouchHands::tap(engine::Vec2 point) {
    // A fresh id per tap, so a tap never merges with the previous one in the queue.
    const int id = nextTapId_;
    nextTapId_ = nextTapId_ >= kFirstTapId + 50 ? kFirstTapId : nextTapId_ + 1;
    input_.injectTouch(id, engine::TouchPhase::Began, point);
    input_.injectTouch(id, engine::TouchPhase::Ended, point);
}

void TouchHands::holdStick(engine::Vec2 origin, float radius, engine::Vec2 value) {
    // With origin (200, 500), radius 100 and value (0.6, 0.8), the finger goes to (260, 420).
    if (glm::length(value) > 1.0F) value = glm::normalize(value);
    // Screen y grows downwards; the stick's y points up the screen.
    const engine::Vec2 finger = origin + engine::Vec2{value.x, -value.y} * radius;
    if (!stickAt_) {
        input_.injectTouch(kStickId, engine::TouchPhase::Began, origin);
        stickAt_ = origin;
    }
    // Moves of half a pixel or less send no event.
    if (glm::length(finger - *stickAt_) > 0.5F) {
        input_.injectTouch(kStickId, engine::TouchPhase::Moved, finger);
        stickAt_ = finger;
    }
}

void TouchHands::releaseStick() {
    if (!stickAt_) return;
    input_.injectTouch(kStickId, engine::TouchPhase::Ended, *stickAt_);
    stickAt_.reset();
}

void TouchHands::startSwipe(engine::Vec2 from, engine::Vec2 to, int frames) {
    swipeFrom_ = from;
    swipeTo_ = to;
    swipeFrames_ = std::max(frames, 1);
    swipeFrame_ = 0;
    input_.injectTouch(kSwipeId, engine::TouchPhase::Began, from);
}

bool TouchHands::stepSwipe() {
    if (swipeFrame_ < 0) return false;
    ++swipeFrame_;
    const float t = static_cast<float>(swipeFrame_) / static_cast<float>(swipeFrames_);
    const engine::Vec2 at = swipeFrom_ + (swipeTo_ - swipeFrom_) * std::min(t, 1.0F);
    // A swipe of 12 frames sends 12 moves, the last at the end point; the 13th step lifts the
    // finger.
    if (swipeFrame_ <= swipeFrames_) {
        input_.injectTouch(kSwipeId, engine::TouchPhase::Moved, at);
        return true;
    }
    input_.injectTouch(kSwipeId, engine::TouchPhase::Ended, swipeTo_);
    swipeFrame_ = -1;
    return false;
}

void TouchHands::releaseAll() {
    releaseStick();
    if (swipeFrame_ >= 0) {
        input_.injectTouch(kSwipeId, engine::TouchPhase::Ended, swipeTo_);
        swipeFrame_ = -1;
    }
}

}  // namespace app::bot
