/*
 * Plays the game as a state machine that moves on a little after each frame: through the menu, to
 * a mission, through its steps, out of the ended level and on to the next mission, or to the end.
 * Each call refreshes the view first, then lets the reflexes tap, then runs the handler of the
 * current phase. The handlers return at once, so waiting means being called again, with phaseAt_
 * as the start of the wait. Results and unexpected errors pile up over the run, and exitCode()
 * draws the verdict from them.
 */
#include "app/bot/bot.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace app::bot {

namespace {

// How long the bot waits for a mission to show its instruction, or to go after a tap.
constexpr double kArriveSeconds = 40.0;
constexpr double kLeaveSeconds = 40.0;
// After the last step, how long the level may take to end.
constexpr double kEndSeconds = 30.0;
// Reflex taps come at most this often (a closing ad takes a frame or two to go).
constexpr double kReflexGapSeconds = 0.5;

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

}  // namespace

// runner_ is built from data_.hud, view_ and *hands_, so those members must stay declared above
// it: members are initialised in order of declaration, not in the order of this list.
Bot::Bot(engine::Engine& engine, BotData data, BotOptions options, std::ostream& out)
    : engine_(engine),
      data_(std::move(data)),
      options_(std::move(options)),
      out_(out),
      view_(engine),
      hands_(std::make_unique<TouchHands>(engine.service<engine::Input>())),
      runner_(engine, data_.hud, view_, *hands_),
      log_(engine.log()) {
    // The given plan replaces the whole list, so planOnScreen() has no other to match.
    if (options_.plan) data_.plans = {*options_.plan};
    // One tap takes the place of all the HUD's menu steps.
    if (!options_.startButton.empty()) {
        Step start;
        start.kind = Step::Kind::Tap;
        start.button = options_.startButton;
        start.timeout = kArriveSeconds;
        data_.hud.menu = {start};
    }
    if (options_.recordDir) std::filesystem::create_directories(*options_.recordDir);
}

Bot::~Bot() = default;

// The waits here run on the unscaled clock, while mission lengths in the report come from `time`.
// Do not subtract one from the other.
double Bot::now() const {
    return engine_.clock().now().unscaledTime;
}

// An empty list is refused first because all_of would count it as all won. With 0-3 asked for, the
// result is 0 only if each entry reads "won", no unexpected error was logged and mission 3 was the
// last one begun. A loss stays in the list, so it gives 1.
int Bot::exitCode() const {
    if (results_.empty() || unexpectedErrors_ > 0) return 1;
    const bool allWon = std::all_of(results_.begin(), results_.end(),
                                    [](const MissionResult& r) { return r.result == "won"; });
    return allWon && lastMissionPlayed_ == options_.lastMission ? 0 : 1;
}

void Bot::afterFrame() {
    if (phase_ == Phase::Done) return;
    view_.refresh();
    runReflexes();
    switch (phase_) {
        case Phase::Menu:
            runMenu();
            break;
        case Phase::Arriving:
            waitForMission();
            break;
        case Phase::Playing:
            play();
            break;
        case Phase::Leaving:
            leave();
            break;
        case Phase::Done:
            break;
    }
}

// lastReflexAt_ is shared by all reflexes, so after a tap at 10.0 s none of them taps again before
// 10.5 s. A reflex whose text shows but whose button does not is passed over and tried again next
// frame.
void Bot::runReflexes() {
    for (const Reflex& reflex : data_.hud.reflexes) {
        if (!view_.shows(reflex.when)) continue;
        const SeenButton* button = view_.button(reflex.tap);
        if (button && now() - lastReflexAt_ >= kReflexGapSeconds) {
            out_ << "bot: \"" << reflex.when << "\" on screen, tapping " << reflex.tap << "\n";
            hands_->releaseAll();
            hands_->tap(button->rect.centre());
            lastReflexAt_ = now();
        }
    }
}

void Bot::runMenu() {
    const auto& steps = data_.hud.menu;
    if (menuStep_ >= steps.size()) {
        phase_ = Phase::Arriving;
        phaseAt_ = now();
        return;
    }
    // A step is begun once and then updated frame after frame; the flag keeps begin() from
    // restarting it.
    if (!menuStepStarted_) {
        runner_.begin(steps[menuStep_]);
        menuStepStarted_ = true;
        snap("menu_" + std::to_string(menuStep_ + 1));
    }
    const auto status = runner_.update();
    if (status == StepRunner::Status::Done) {
        out_ << "menu step " << menuStep_ + 1 << "/" << steps.size() << " "
             << steps[menuStep_].describe() << ": done at " << seconds(now()) << "\n";
        ++menuStep_;
        menuStepStarted_ = false;
    } else if (status == StepRunner::Status::Failed) {
        out_ << "menu step " << menuStep_ + 1 << "/" << steps.size() << " "
             << steps[menuStep_].describe() << ": failed: " << runner_.reason() << "\n";
        // -1 means no mission was recognised. Any result other than "won" makes the exit code 1.
        results_.push_back({-1, "stuck in the menu"});
        out_ << "menu: stuck at step " << menuStep_ + 1 << " (" << runner_.reason() << ")\n";
        phase_ = Phase::Done;
    }
}

// The first match in the order of data_.plans wins. plan_ keeps the returned pointer, so
// data_.plans must not change once missions are being looked for.
const MissionPlan* Bot::planOnScreen() const {
    if (view_.shows(data_.hud.wonText) || view_.shows(data_.hud.lostText)) return nullptr;
    for (const MissionPlan& plan : data_.plans) {
        if (plan.mission == lastMissionPlayed_) continue;  // the screen of the mission just left
        if (view_.shows(plan.instruction)) return &plan;
    }
    return nullptr;
}

void Bot::waitForMission() {
    plan_ = planOnScreen();
    if (!plan_) {
        if (now() - phaseAt_ > kArriveSeconds) {
            // The texts on screen go into the report, so that an instruction that differs from its
            // plan can be seen there.
            std::string seen;
            for (const auto& t : view_.texts()) seen += (seen.empty() ? "\"" : ", \"") + t + "\"";
            out_ << "mission ?: stuck (no plan matches the screen: " << seen << ")\n";
            results_.push_back({-1, "stuck"});
            phase_ = Phase::Done;
        }
        return;
    }
    if (plan_->mission < options_.firstMission || plan_->mission > options_.lastMission) {
        out_ << "mission " << plan_->mission << ": not among the missions asked for ("
             << options_.firstMission << "-" << options_.lastMission << ")\n";
        results_.push_back({plan_->mission, "not asked for"});
        phase_ = Phase::Done;
        return;
    }
    out_ << "mission " << plan_->mission << ": plan " << plan_->file << " (\"" << plan_->instruction
         << "\")\n";
    phase_ = Phase::Playing;
    step_ = 0;
    lossHandled_ = false;
    missionStartedAt_ = engine_.clock().now().time;
    missionStartFrame_ = engine_.clock().now().frame;
    // Set when the mission starts, not when it ends: planOnScreen() skips this mission from now
    // on, and exitCode() compares it with the last one asked for.
    lastMissionPlayed_ = plan_->mission;
    startStep();
}

// Also called after the last step. Then only phaseAt_ is set, which starts the time play() gives
// the level to end.
void Bot::startStep() {
    phaseAt_ = now();
    if (step_ < plan_->steps.size()) {
        runner_.begin(plan_->steps[step_]);
        snap("m" + std::to_string(plan_->mission) + "_step" + std::to_string(step_ + 1));
    }
}

// The order of the checks matters. Lost comes before won, so lost counts if both texts show, and
// both come before the covered check, so an ended level is noticed even under an ad.
void Bot::play() {
    const std::string prefix = "mission " + std::to_string(plan_->mission);
    if (view_.shows(data_.hud.lostText)) {
        runner_.stop();
        endMission("lost", "");
        return;
    }
    if (view_.shows(data_.hud.wonText) ||
        (plan_->wonWhen.kind != Condition::Kind::None && conditionHolds(plan_->wonWhen, view_))) {
        runner_.stop();
        endMission("won", "");
        return;
    }
    // Something covers the game (an ad, a form): the reflexes deal with it; the plan waits.
    const bool covered = std::any_of(data_.hud.reflexes.begin(), data_.hud.reflexes.end(),
                                     [&](const Reflex& r) { return view_.shows(r.when); });
    if (covered) {
        hands_->releaseStick();
        return;
    }
    const size_t total = plan_->steps.size();
    if (step_ >= total) {
        if (now() - phaseAt_ > kEndSeconds) {
            // Counted as one step past the end: a plan with 5 steps reports "stuck at step 6".
            endMission("stuck at step " + std::to_string(total + 1),
                       "every step done, but the level did not end in " + seconds(kEndSeconds));
        }
        return;
    }
    const Step& step = plan_->steps[step_];
    const auto status = runner_.update();
    if (status == StepRunner::Status::Running) return;
    const std::string line = prefix + " step " + std::to_string(step_ + 1) + "/" +
                             std::to_string(total) + " " + step.describe();
    if (status == StepRunner::Status::Failed) {
        out_ << line << ": failed: " << runner_.reason() << "\n";
        endMission("stuck at step " + std::to_string(step_ + 1), runner_.reason());
        return;
    }
    out_ << line << ": done at " << seconds(engine_.clock().now().time - missionStartedAt_) << "\n";
    ++step_;
    startStep();
}

void Bot::endMission(const std::string& result, const std::string& detail) {
    // Cut at the first space for the file name, so "stuck at step 3" in mission 2 gives
    // "m2_stuck".
    snap("m" + std::to_string(plan_->mission) + "_" + result.substr(0, result.find(' ')));
    const auto lines = log_.lines();
    int errors = 0;
    // Starts where the last mission's count stopped, so errors logged in the menu or between two
    // missions go to the mission that follows.
    for (size_t i = missionLogStart_; i < lines.size(); ++i) {
        if (lines[i].level != engine::LogLevel::Error) continue;
        ++errors;
        const bool named = std::any_of(
            plan_->allowErrors.begin(), plan_->allowErrors.end(),
            [&](const std::string& e) { return lines[i].text.find(e) != std::string::npos; });
        if (!named) ++unexpectedErrors_;
        out_ << "  error" << (named ? " (named by the plan)" : "") << ": " << lines[i].text << "\n";
    }
    missionLogStart_ = lines.size();
    const auto& clock = engine_.clock().now();
    out_ << "mission " << plan_->mission << ": " << result
         << (detail.empty() ? "" : " (" + detail + ")") << ", "
         << seconds(clock.time - missionStartedAt_) << " of game, "
         << clock.frame - missionStartFrame_ << " frames, " << errors << " error lines\n";
    results_.push_back({plan_->mission, result});

    // A win goes on while missions are left, a loss only if the plan names a button for it, and a
    // stuck mission ends the run. With 0-10 asked for, winning 10 also ends it.
    const bool won = result == "won";
    const bool goOn =
        won ? plan_->mission < options_.lastMission : result == "lost" && !plan_->afterLoss.empty();
    phase_ = goOn ? Phase::Leaving : Phase::Done;
    phaseAt_ = now();
    lossHandled_ = false;
}

// Works in two stages: wait for the button and tap it, then wait for the panel text to go.
// phaseAt_ restarts at the tap, so each stage has the full kLeaveSeconds. results_.back() is the
// entry endMission() has just added.
void Bot::leave() {
    const bool won = results_.back().result == "won";
    const std::string& caption = won ? data_.hud.nextButton : plan_->afterLoss;
    const std::string& panelText = won ? data_.hud.wonText : data_.hud.lostText;
    // Despite its name the flag serves won levels too: it means the button has been tapped.
    if (!lossHandled_) {
        if (const SeenButton* button = view_.button(caption)) {
            out_ << "mission " << plan_->mission << ": tapping " << caption << "\n";
            hands_->tap(button->rect.centre());
            lossHandled_ = true;
            phaseAt_ = now();
        }
    } else if (!view_.shows(panelText)) {
        // The farm is back: a won level goes on to the next mission, a retried one ends here.
        phase_ = won ? Phase::Arriving : Phase::Done;
        phaseAt_ = now();
        return;
    }
    if (now() - phaseAt_ > kLeaveSeconds) {
        out_ << "mission " << plan_->mission << ": stuck after the level ended (no \"" << caption
             << "\" to tap, or it did nothing)\n";
        results_.push_back({plan_->mission, "stuck"});
        phase_ = Phase::Done;
    }
}

// Does nothing unless there is both a folder and a snapshot function. The counter runs through the
// whole run, so names such as "001_menu_1.png" sort in the order the pictures were taken, up to
// 999.
void Bot::snap(const std::string& what) {
    if (!options_.recordDir || !snapshot_) return;
    char number[16];
    std::snprintf(number, sizeof number, "%03d_", ++shots_);
    snapshot_(*options_.recordDir / (std::string(number) + what + ".png"));
}

}  // namespace app::bot
