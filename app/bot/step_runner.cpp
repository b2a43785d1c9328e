#include "app/bot/step_runner.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_world.h"

namespace app::bot {

namespace {

// Frames the bot lets pass after a step, so the screen shows what the step did.
constexpr int kSettleFrames = 3;
// Frames between two swipes of one step, and the frames one swipe takes.
constexpr int kSwipeGapFrames = 8;
constexpr int kSwipeFrames = 12;
// A path is planned again this often.
constexpr double kReplanSeconds = 0.5;
// A farm object that has not moved for this long is still (a player's "it stays down").
constexpr double kStillSeconds = 3.0;
// A walk that gets no nearer for this long is stuck.
constexpr double kNoProgressSeconds = 6.0;
// A look is done when the view points this near its target (degrees).
constexpr float kLookedAt = 10.0F;
constexpr float kDegrees = 57.29578F;

float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string metres(float m) {
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << m << " m";
    return out.str();
}

}  // namespace

bool conditionHolds(const Condition& c, const PlayerView& view) {
    switch (c.kind) {
        case Condition::Kind::None:
            return true;
        case Condition::Kind::Shows:
            return view.shows(c.text);
        case Condition::Kind::Hides:
            return !view.shows(c.text);
        case Condition::Kind::Button:
            return view.button(c.text) != nullptr;
        case Condition::Kind::Gone:
            return !view.positionOf(c.text).has_value();
        case Condition::Kind::Video:
            return view.showsVideo();
        case Condition::Kind::Still:
            return view.stillFor(c.text) >= kStillSeconds;
        case Condition::Kind::Fallen:
            return view.fallen(c.text);
        case Condition::Kind::Far: {
            const auto what = view.positionOf(c.text);
            const auto from = view.positionOf(c.from);
            return !what || (from && flatDistance(*what, *from) > c.metres);
        }
        case Condition::Kind::Any:
            return std::any_of(c.any.begin(), c.any.end(),
                               [&](const Condition& a) { return conditionHolds(a, view); });
    }
    return false;
}

void StepRunner::begin(const Step& step) {
    step_ = step;
    startedAt_ = engine_.clock().now().unscaledTime;
    swipesDone_ = 0;
    lookSwipe_ = 0.0F;
    pauseFrames_ = 0;
    tapped_ = false;
    lastSlapAt_ = -1.0;
    slaps_ = 0;
    path_.clear();
    pathAt_ = -1.0;
    closest_ = 1e9F;
    closestAt_ = startedAt_;
    reason_.clear();
}

double StepRunner::elapsed() const {
    return engine_.clock().now().unscaledTime - startedAt_;
}

StepRunner::Status StepRunner::failed(std::string why) {
    stop();
    reason_ = std::move(why);
    return Status::Failed;
}

void StepRunner::stop() {
    hands_.releaseAll();
}

StepRunner::Status StepRunner::update() {
    if (pauseFrames_ > 0) {
        --pauseFrames_;
        return pauseFrames_ == 0 && tapped_ && step_.kind == Step::Kind::Tap ? Status::Done
                                                                             : Status::Running;
    }
    Status status = Status::Running;
    switch (step_.kind) {
        case Step::Kind::Tap:
            status = tap();
            break;
        case Step::Kind::Swipe:
            status = swipe();
            break;
        case Step::Kind::Walk:
            status = walk(false);
            break;
        case Step::Kind::Slap:
            status = walk(true);
            break;
        case Step::Kind::Look:
            status = look();
            break;
        case Step::Kind::Wait:
            status = wait();
            break;
    }
    if (status == Status::Running && elapsed() > step_.timeout) {
        std::string why =
            "still not done after " + std::to_string(static_cast<int>(step_.timeout)) + " s";
        if (step_.kind == Step::Kind::Tap) why = "no button \"" + step_.button + "\" on screen";
        if (step_.kind == Step::Kind::Walk || step_.kind == Step::Kind::Slap) {
            const std::string where = step_.target.empty() ? "the place" : step_.target;
            why += closest_ < 1e8F ? ", " + metres(closest_) + " from " + where
                                   : ", never saw " + where;
            if (step_.kind == Step::Kind::Slap)
                why += " after " + std::to_string(slaps_) + " slaps";
        }
        if (step_.until.kind != Condition::Kind::None)
            why += " (waiting for " + step_.until.describe() + ")";
        return failed(why);
    }
    if (status == Status::Done) stop();
    return status;
}

StepRunner::Status StepRunner::tap() {
    const SeenButton* button = view_.button(step_.button);
    if (!button) return Status::Running;
    hands_.tap(button->rect.centre());
    tapped_ = true;
    pauseFrames_ = kSettleFrames;
    return Status::Running;
}

StepRunner::Status StepRunner::swipe() {
    if (hands_.swiping()) {
        if (!hands_.stepSwipe()) pauseFrames_ = kSwipeGapFrames, ++swipesDone_;
        return Status::Running;
    }
    if (swipesDone_ >= step_.count) return Status::Done;
    const engine::Vec2 screen = view_.screenSize();
    // On the look pad where it is drawn, else on the right half of the screen; every other
    // swipe goes back, so the view ends where it began. Long enough for any swipe threshold.
    engine::ScreenRect pad{{screen.x * 0.5F, 0.0F}, screen};
    if (const auto rect = view_.rectOf(hud_.lookPad)) pad = *rect;
    const float length = std::min(pad.size().x * 0.6F, screen.y * 0.3F);
    const engine::Vec2 middle = pad.at({0.5F, 0.5F});
    const float side = swipesDone_ % 2 == 0 ? 1.0F : -1.0F;
    hands_.startSwipe(middle - engine::Vec2{side * length * 0.5F, 0.0F},
                      middle + engine::Vec2{side * length * 0.5F, 0.0F}, kSwipeFrames);
    return Status::Running;
}

StepRunner::Status StepRunner::look() {
    if (hands_.swiping()) {
        if (!hands_.stepSwipe()) pauseFrames_ = kSwipeGapFrames;
        return Status::Running;
    }
    const auto me = view_.positionOf(hud_.player);
    engine::Vec3 target;
    if (!me || !goal(target)) return Status::Running;
    const engine::Vec3 f = view_.viewForward();
    const float dx = target.x - me->x;
    const float dz = target.z - me->z;
    if (std::hypot(dx, dz) < 1e-3F) return Status::Done;
    // How far the view must turn, in degrees: positive turns it from +z towards +x.
    const float turn = std::atan2(f.z * dx - f.x * dz, f.x * dx + f.z * dz) * kDegrees;
    // What the last swipe did teaches how far a pixel of swipe turns the view, and which way.
    if (lookSwipe_ != 0.0F) {
        const float turned = lookTurnBefore_ - turn;
        if (std::abs(turned) > 0.5F) lookDegreesPerPixel_ = turned / lookSwipe_;
        lookSwipe_ = 0.0F;
    }
    if (std::abs(turn) <= kLookedAt) return Status::Done;
    const engine::Vec2 screen = view_.screenSize();
    engine::ScreenRect pad{{screen.x * 0.5F, 0.0F}, screen};
    if (const auto rect = view_.rectOf(hud_.lookPad)) pad = *rect;
    const float longest = pad.size().x * 0.8F;
    // Until it is known how the view answers, a short trial swipe.
    float pixels = lookDegreesPerPixel_ != 0.0F ? turn / lookDegreesPerPixel_
                                                : std::copysign(pad.size().x * 0.15F, turn);
    pixels = std::clamp(pixels, -longest, longest);
    const engine::Vec2 middle = pad.at({0.5F, 0.5F});
    hands_.startSwipe(middle - engine::Vec2{pixels * 0.5F, 0.0F},
                      middle + engine::Vec2{pixels * 0.5F, 0.0F}, kSwipeFrames);
    lookSwipe_ = pixels;
    lookTurnBefore_ = turn;
    return Status::Running;
}

StepRunner::Status StepRunner::wait() {
    if (step_.until.kind != Condition::Kind::None) {
        return conditionHolds(step_.until, view_) ? Status::Done : Status::Running;
    }
    return elapsed() >= step_.seconds ? Status::Done : Status::Running;
}

bool StepRunner::goal(engine::Vec3& out) const {
    if (step_.point) {
        out = *step_.point;
        return true;
    }
    const auto at = view_.positionOf(step_.target);
    if (!at) return false;
    out = *at;
    return true;
}

StepRunner::Status StepRunner::walk(bool slapping) {
    if (step_.until.kind != Condition::Kind::None && conditionHolds(step_.until, view_))
        return Status::Done;
    const auto me = view_.positionOf(hud_.player);
    if (!me) return Status::Running;  // not in the farm (yet): the timeout tells
    engine::Vec3 target;
    if (!goal(target)) {
        if (slapping) return Status::Running;  // it may come back; the condition decides
        return failed(step_.target + " is not there");
    }
    const float distance = flatDistance(*me, target);
    const double now = engine_.clock().now().unscaledTime;
    if (distance < closest_ - 0.25F) {
        closest_ = distance;
        closestAt_ = now;
    }
    if (!slapping && distance <= step_.within) {
        // There; a walk with a condition waits for it here (a trigger may still have to see us).
        if (step_.until.kind == Condition::Kind::None) return Status::Done;
        hands_.releaseStick();
        return Status::Running;
    }
    if (!slapping && now - closestAt_ > kNoProgressSeconds)
        return failed("walking got no nearer than " + metres(closest_) + " to " +
                      (step_.target.empty() ? "the place" : step_.target) + " in " +
                      std::to_string(static_cast<int>(kNoProgressSeconds)) + " s");
    if (slapping && distance <= step_.within) {
        // In reach: lean into the target (the hand swings where the body faces) and slap.
        if (now - lastSlapAt_ >= step_.every) {
            if (const SeenButton* slap = view_.button(hud_.slapButton)) {
                hands_.tap(slap->rect.centre());
                lastSlapAt_ = now;
                ++slaps_;
            }
        }
        steerTowards(*me, target);
        return Status::Running;
    }
    steerTowards(*me, target);
    return Status::Running;
}

bool StepRunner::steerTowards(const engine::Vec3& from, const engine::Vec3& goal) {
    const auto stick = view_.rectOf(hud_.stick);
    const auto ring = view_.rectOf(hud_.stickRing);
    if (!stick) {
        hands_.releaseStick();
        return false;
    }
    const double now = engine_.clock().now().unscaledTime;
    auto* nav = engine_.scene().system<engine::NavWorld>();
    if (nav && nav->hasMesh() && (path_.empty() || now - pathAt_ > kReplanSeconds)) {
        path_.follow(nav->findPath(from, goal));
        pathAt_ = now;
    }
    const engine::Vec3 next = path_.next(from, goal);
    engine::Vec3 d{next.x - from.x, 0.0F, next.z - from.z};
    const float length = std::hypot(d.x, d.z);
    if (length < 1e-3F) {
        hands_.releaseStick();
        return true;
    }
    d /= length;
    // The stick walks relative to the view: up is where the view looks, right is its right.
    const engine::Vec3 forward = view_.viewForward();
    const engine::Vec3 right{forward.z, 0.0F, -forward.x};
    const engine::Vec2 value{d.x * right.x + d.z * right.z, d.x * forward.x + d.z * forward.z};
    const float radius = ring ? std::min(ring->size().x, ring->size().y) * 0.5F : 100.0F;
    const engine::Vec2 origin = ring ? ring->centre() : stick->at({0.35F, 0.6F});
    hands_.holdStick(origin, radius, value);
    return true;
}

}  // namespace app::bot
