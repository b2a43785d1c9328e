#pragma once
// Carries out one plan step at a time, a frame at a time, through the bot's fingers only: it
// reads the screen and the farm, decides, and touches. It never calls into the game.
#include <string>
#include <vector>

#include "app/bot/path_follower.h"
#include "app/bot/plan.h"
#include "app/bot/player_view.h"
#include "app/bot/touch_hands.h"

namespace engine {
class Engine;
}

namespace app::bot {

bool conditionHolds(const Condition& condition, const PlayerView& view);

class StepRunner {
  public:
    enum class Status { Running, Done, Failed };

    StepRunner(engine::Engine& engine, const Hud& hud, const PlayerView& view, TouchHands& hands)
        : engine_(engine), hud_(hud), view_(view), hands_(hands) {}

    void begin(const Step& step);
    // One frame of the current step; on Failed, reason() says what the bot saw.
    Status update();
    const std::string& reason() const { return reason_; }
    // Lets go of everything (the step ended or the mission is over).
    void stop();

  private:
    Status tap();
    Status swipe();
    Status walk(bool slapping);
    Status wait();
    // Swipes the look pad until the view faces the target.
    Status look();
    // Pushes the stick towards `goal` along a path on the navigation mesh; false while the
    // stick is not on screen.
    bool steerTowards(const engine::Vec3& from, const engine::Vec3& goal);
    // Where the walk goes this frame; false when the target no longer stands.
    bool goal(engine::Vec3& out) const;
    double elapsed() const;
    Status failed(std::string why);

    engine::Engine& engine_;
    const Hud& hud_;
    const PlayerView& view_;
    TouchHands& hands_;

    Step step_;
    double startedAt_ = 0.0;
    int swipesDone_ = 0;
    int pauseFrames_ = 0;
    bool tapped_ = false;
    double lastSlapAt_ = -1.0;
    int slaps_ = 0;
    PathFollower path_;
    double pathAt_ = -1.0;
    double closestAt_ = 0.0;
    float closest_ = 1e9F;
    // The look pad as the bot has learnt it: degrees the view turns per pixel of swipe (0 until
    // a swipe has shown it), and the swipe under way with the turn left before it.
    float lookDegreesPerPixel_ = 0.0F;
    float lookSwipe_ = 0.0F;
    float lookTurnBefore_ = 0.0F;
    std::string reason_;
};

}  // namespace app::bot
