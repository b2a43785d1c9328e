/*
 * Recognises swipes from single-finger touches and reports when enough have been made. onStart
 * turns the screen height into a pixel threshold, onFrame follows the touch through its phases,
 * and the end of the touch is judged in touchEnded. A swipe raises the counter, and
 * CheckCompletion then stores the result in the prefs, where TotorialManager polls for it.
 */
#include "game/tutorial/totorial_camera_interaction.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/common/prefs.h"

namespace game {

namespace {
constexpr int kThresholdPercent = 15;
constexpr int kSwipesToComplete = 3;
}  // namespace

void TotorialCameraInteraction::reflect(engine::ClassBuilder<TotorialCameraInteraction>& b) {
    b.field("fp", &TotorialCameraInteraction::fp);
    b.field("lp", &TotorialCameraInteraction::lp);
    b.field("dragDistance", &TotorialCameraInteraction::dragDistance);
    b.field("counter", &TotorialCameraInteraction::counter);
    b.op("CheckCompletion", &TotorialCameraInteraction::CheckCompletion);
}

void TotorialCameraInteraction::onStart() {
    // Whole pixels, the remainder dropped: 162 on a screen 1080 pixels high.
    const int height = engine().service<engine::Input>().screenHeight();
    // The multiplication has to come first: 15 / 100 in integers is 0, which would turn the
    // slightest movement into a swipe. This replaces any value the scene gave dragDistance.
    dragDistance =
        static_cast<float>(height * kThresholdPercent / 100);  // NOLINT(bugprone-integer-division)
}

void TotorialCameraInteraction::onFrame() {
    const auto& input = engine().service<engine::Input>();
    if (input.touchCount() != 1) return;
    const engine::Touch& touch = input.touches().front();
    const engine::Vec3 at{touch.position.x, touch.position.y, 0.0F};
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            fp = at;
            // Both points start together, so a touch that ends where it began measures 0 on both
            // axes.
            lp = at;
            break;
        case engine::TouchPhase::Moved:
            lp = at;
            break;
        case engine::TouchPhase::Ended:
            lp = at;
            touchEnded();
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Cancelled:
            break;
    }
}

void TotorialCameraInteraction::touchEnded() {
    const float dx = std::abs(lp.x - fp.x);
    const float dy = std::abs(lp.y - fp.y);
    // Each axis is tested on its own and must exceed the threshold. At 162, a move of 150 across
    // and 150 down is a tap, and so is exactly 162 along one axis.
    if (!(dx > dragDistance || dy > dragDistance)) {
        log().info("Tap");
        return;
    }
    if (dx > dy) {
        log().info(lp.x > fp.x ? "Right Swipe" : "Left Swipe");
    } else {
        // Screen y grows downwards: a finger that went up the screen ends at a smaller y.
        log().info(lp.y < fp.y ? "Up Swipe" : "Down Swipe");
    }
    ++counter;
    CheckCompletion();
}

void TotorialCameraInteraction::CheckCompletion() {
    // Uses >= so that a later swipe stores the 3 again, even if the key was reset in between.
    if (counter >= kSwipesToComplete) prefs(engine()).set("tutorialTouchCounter", 3);
}

}  // namespace game
