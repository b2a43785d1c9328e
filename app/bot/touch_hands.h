#pragma once
// The bot's fingers: taps, swipes and a held stick, put into the game's input queue exactly as
// a window would put a finger's events. Each finger has its own touch id, so the stick can be
// held while another finger taps a button.
#include <optional>

#include "engine/core/math.h"

namespace engine {
class Input;
}

namespace app::bot {

class TouchHands {
  public:
    explicit TouchHands(engine::Input& input) : input_(input) {}

    // A finger down and up at `point` (the queue spreads them over two frames).
    void tap(engine::Vec2 point);

    // Puts the stick finger down at `origin` (on the stick's area) and pushes it `value` of the
    // way (-1..1, x right, y up the screen) towards the ring's edge `radius` pixels away.
    void holdStick(engine::Vec2 origin, float radius, engine::Vec2 value);
    void releaseStick();
    bool stickHeld() const { return stickAt_.has_value(); }

    // A one-finger drag from `from` to `to` over `frames` frames; call step() once a frame
    // until it returns false.
    void startSwipe(engine::Vec2 from, engine::Vec2 to, int frames);
    bool swiping() const { return swipeFrame_ >= 0; }
    bool stepSwipe();

    // Lifts every finger (a mission ended, a scene is loading).
    void releaseAll();

  private:
    engine::Input& input_;
    int nextTapId_ = kFirstTapId;
    std::optional<engine::Vec2> stickAt_;
    engine::Vec2 swipeFrom_{0.0F};
    engine::Vec2 swipeTo_{0.0F};
    int swipeFrames_ = 0;
    int swipeFrame_ = -1;

    static constexpr int kStickId = 21;
    static constexpr int kSwipeId = 22;
    static constexpr int kFirstTapId = 30;
};

}  // namespace app::bot
