#pragma once
// Moving an object to a position over time, described by named options as plain data:
//
//   "position"          where to go: a vector, or an object whose position is taken at the start
//   "speed"             metres per second (the move lasts distance / speed), or
//   "time"              seconds the move lasts (when no speed is given; default 1)
//   "easetype"          "linear", "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInOutSine"
//   "delay"             seconds to wait before moving
//   "oncompletetarget"  the object whose scripts are told when the move ends (default: the mover)
//   "oncomplete"        the operation called by name on those scripts on arrival, once
//
// A new move of the same object replaces the one under way (whose completion is not called).
// Moves run on scaled game time, so they pause with the game.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"

namespace kits {

using TweenOptions = std::vector<std::pair<std::string, engine::Value>>;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine };

// Eased progress for linear progress t (0..1).
float ease(Ease kind, float t);

// Starts moving `object`; unknown options and ease types are reported on the console log.
void moveTo(engine::SceneObject& object, const TweenOptions& options);

// The moving part, added to the object for the length of a move.
class TweenMove : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<TweenMove>& b);

    void start(const TweenOptions& options);
    bool moving() const { return running_; }
    void onFrame() override;

  private:
    void finish();

    engine::Vec3 from_{0.0F};
    engine::Vec3 to_{0.0F};
    engine::ObjectRef toObject_;
    float speed_ = 0.0F;
    float duration_ = 1.0F;
    float delay_ = 0.0F;
    float elapsed_ = 0.0F;
    bool begun_ = false;
    Ease ease_ = Ease::Linear;
    engine::ObjectRef completeTarget_;
    std::string completeOp_;
    bool running_ = false;
};

void registerTweenKit(engine::Engine& engine);

}  // namespace kits
