/*
 * Moves an object in a straight line to a goal, a step per frame. moveTo() reuses the object's
 * TweenMove or adds one, start() reads the options and enables it, and onFrame() waits out the
 * delay, fixes both ends of the line and places the object by the eased share of time passed.
 * finish() disables the component but leaves it on the object, so start() must reset every
 * setting, or values of the last move would leak into the next.
 */
#include "kits/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace kits {

namespace {

constexpr float kPi = 3.14159265358979F;

// Matches the exact spelling, case included. On a miss `out` stays untouched, which is how start()
// keeps its linear default.
bool parseEase(const std::string& name, Ease& out) {
    static const std::pair<const char*, Ease> kNames[] = {
        {"linear", Ease::Linear},           {"easeInQuad", Ease::InQuad},
        {"easeOutQuad", Ease::OutQuad},     {"easeInOutQuad", Ease::InOutQuad},
        {"easeInOutSine", Ease::InOutSine},
    };
    for (const auto& [n, e] : kNames) {
        if (name == n) {
            out = e;
            return true;
        }
    }
    return false;
}

}  // namespace

float ease(Ease kind, float t) {
    // A frame usually overshoots the end, so t may arrive as 1.2; clamping keeps the object from
    // passing its goal.
    t = std::clamp(t, 0.0F, 1.0F);
    switch (kind) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0F - t);
        case Ease::InOutQuad:
            // Two parabolas that meet halfway: at t = 0.5 the first would give 2 * 0.25 = 0.5 and
            // the second gives -1 + 3 * 0.5 = 0.5, so there is no jump.
            return t < 0.5F ? 2.0F * t * t : -1.0F + (4.0F - 2.0F * t) * t;
        case Ease::InOutSine:
            return 0.5F * (1.0F - std::cos(kPi * t));
    }
    return t;
}

void moveTo(engine::SceneObject& object, const TweenOptions& options) {
    TweenMove* move = object.find<TweenMove>();
    if (!move) move = &object.add<TweenMove>();
    move->start(options);
}

void TweenMove::reflect(engine::ClassBuilder<TweenMove>& b) {
    b.readOnly("moving", &TweenMove::moving);
}

void TweenMove::start(const TweenOptions& options) {
    speed_ = 0.0F;
    duration_ = 1.0F;
    delay_ = 0.0F;
    elapsed_ = 0.0F;
    begun_ = false;
    ease_ = Ease::Linear;
    toObject_ = {};
    // Without a "position" option the goal is the place the object has now; the move still takes
    // its time and completes.
    to_ = object().transform().position();
    completeTarget_ = &object();
    completeOp_.clear();
    // Options apply in list order, so the later of two equal names wins.
    for (const auto& [name, value] : options) {
        if (name == "position") {
            if (value.type() == engine::ValueType::Object) {
                toObject_ = engine::toObject(value);
                toObject_.require("tween position");
            } else {
                to_ = engine::toVector(value);
            }
        } else if (name == "speed") {
            speed_ = engine::toFloat(value);
        } else if (name == "time") {
            duration_ = engine::toFloat(value);
        } else if (name == "delay") {
            delay_ = engine::toFloat(value);
        } else if (name == "easetype") {
            const std::string e = engine::toString(value);
            if (!parseEase(e, ease_))
                log().warning("tween on " + object().name() + ": unknown easetype \"" + e +
                              "\", moving linearly");
        } else if (name == "oncompletetarget") {
            completeTarget_ = engine::toObject(value);
        } else if (name == "oncomplete") {
            completeOp_ = engine::toString(value);
        } else {
            log().warning("tween on " + object().name() + ": unknown option \"" + name + "\"");
        }
    }
    running_ = true;
    setEnabled(true);
}

void TweenMove::onFrame() {
    if (!running_) return;
    elapsed_ += clock().dt();
    if (!begun_) {
        if (elapsed_ < delay_) return;
        // Time beyond the delay counts towards the move: with a delay of 0.5 and 0.52 elapsed, the
        // move begins at 0.02.
        elapsed_ -= delay_;
        begun_ = true;
        // The start and the goal are read when the move begins, after any delay.
        from_ = object().transform().position();
        // A goal object takes precedence over a vector; if the reference yields nothing by now,
        // to_ keeps the value from start().
        if (engine::SceneObject* goal = toObject_.get()) to_ = goal->transform().position();
        // A positive speed overrides "time": 10 metres at speed 4 last 2.5 seconds.
        if (speed_ > 0.0F) duration_ = glm::length(to_ - from_) / speed_;
    }
    // A duration of zero, as when the object is already at its goal, counts as complete and avoids
    // dividing by zero.
    const float t = duration_ > 0.0F ? elapsed_ / duration_ : 1.0F;
    object().transform().setPosition(from_ + (to_ - from_) * ease(ease_, t));
    if (t >= 1.0F) finish();
}

void TweenMove::finish() {
    // The move is switched off before the message goes out; done afterwards, it would stop a new
    // move that the receiving script starts on this object.
    running_ = false;
    setEnabled(false);
    if (completeOp_.empty()) return;
    if (engine::SceneObject* target = completeTarget_.get()) {
        if (engine::sendToScripts(*target, completeOp_) == 0)
            log().warning("tween on " + object().name() + ": no script on " + target->name() +
                          " has \"" + completeOp_ + "\"");
    }
}

void registerTweenKit(engine::Engine& engine) {
    engine.types().add<TweenMove>("TweenMove");
}

}  // namespace kits
