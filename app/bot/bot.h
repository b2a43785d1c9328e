#pragma once
// The play-through bot: plays the real game from the menu as a player does, one mission plan
// after another, and reports each step and each mission. It reads only what a player sees
// (PlayerView) and acts only through touches (TouchHands); the plans are data (plan.h).
//
// Report lines:
//   mission N step K/M DESCRIPTION: done at T s | failed: WHY
//   mission N: won|lost|stuck at step K (WHY), G s of game, F frames, E error lines
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/plan.h"
#include "app/bot/player_view.h"
#include "app/bot/step_runner.h"
#include "app/bot/touch_hands.h"
#include "engine/core/log.h"

namespace engine {
class Engine;
}

namespace app::bot {

struct BotOptions {
    int firstMission = 0;
    int lastMission = 10;
    // Keeps a picture of the screen at every step (needs a renderer: see `snapshot`).
    std::optional<std::filesystem::path> recordDir;
    // Plays this plan (--bot-plan FILE) instead of choosing among the shipped ones by the
    // instruction text; it still starts when its instruction shows.
    std::optional<MissionPlan> plan;
    // Taps this menu button to start (--bot-start "New game") instead of the HUD's menu steps.
    std::string startButton;
};

class Bot {
  public:
    using Snapshot = std::function<void(const std::filesystem::path&)>;

    Bot(engine::Engine& engine, BotData data, BotOptions options, std::ostream& out);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    void setSnapshot(Snapshot snapshot) { snapshot_ = std::move(snapshot); }
    // Looks at the screen the last frame left and puts the next touches into the queue.
    void afterFrame();
    bool finished() const { return phase_ == Phase::Done; }
    // 0 when every mission asked for was won with no error line the plans do not name.
    int exitCode() const;

  private:
    enum class Phase { Menu, Arriving, Playing, Leaving, Done };
    struct MissionResult {
        int mission;
        std::string result;
    };

    void runReflexes();
    void runMenu();
    void waitForMission();
    void play();
    void leave();
    void startStep();
    void endMission(const std::string& result, const std::string& detail);
    const MissionPlan* planOnScreen() const;
    void snap(const std::string& what);
    double now() const;

    engine::Engine& engine_;
    BotData data_;
    BotOptions options_;
    std::ostream& out_;
    PlayerView view_;
    std::unique_ptr<TouchHands> hands_;
    StepRunner runner_;
    engine::LogCapture log_;
    Snapshot snapshot_;

    Phase phase_ = Phase::Menu;
    size_t menuStep_ = 0;
    bool menuStepStarted_ = false;
    const MissionPlan* plan_ = nullptr;
    size_t step_ = 0;
    double phaseAt_ = 0.0;
    double lastReflexAt_ = -10.0;
    double missionStartedAt_ = 0.0;
    std::uint64_t missionStartFrame_ = 0;
    size_t missionLogStart_ = 0;
    int lastMissionPlayed_ = -1;
    bool lossHandled_ = false;
    int unexpectedErrors_ = 0;
    int shots_ = 0;
    std::vector<MissionResult> results_;
};

}  // namespace app::bot
