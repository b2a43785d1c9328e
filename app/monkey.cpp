/*
 * Drives the engine frame by frame with randomly drawn input. run() starts a log capture, loads
 * the menu at once, then in each frame starts a mission if its turn has come, lets act() inject
 * input and scene changes, and steps the engine by a fixed time. The draws share random_, so
 * adding, removing or reordering one shifts those after it, and an old seed no longer replays the
 * same run. Fingers and keys that are down are remembered in touchDown_ and heldKeys_, which carry
 * over from frame to frame and across scene loads.
 */
#include "app/monkey.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/persist/int_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/common/farm_layout.h"

namespace app {

namespace {

constexpr float kFrameSeconds = 1.0F / 60.0F;
constexpr int kMissions = 11;
using game::farm::kFarmScene;
using game::farm::kMenuScene;
constexpr int kFingers = 3;
// Everything a player's keyboard or pad does, but the back key: it quits the game.
constexpr std::array<std::string_view, 14> kKeys = {
    "W", "A", "S", "D", "Space", "F", "P", "Up", "Down", "Left", "Right", "Return", "F11", "Tab"};

}  // namespace

Monkey::Monkey(engine::Engine& engine, std::uint64_t seed)
    : engine_(engine), random_(seed ^ 0x6d6f6e6b6579ULL) {}

MonkeyReport Monkey::run(double seconds) {
    MonkeyReport report;
    // Taken before the menu loads, so that errors logged by that load are counted as well.
    engine::LogCapture capture(engine_.log());
    // Zero or negative seconds still play one frame.
    const long frames = std::max(1L, static_cast<long>(seconds * 60.0));
    // For 60 seconds this is 3600 / 11 = 327 frames: missions start at frames 0, 327 and so on up
    // to 3270, and the 3 frames left over stay with the last one. A run shorter than 11 frames
    // starts a mission each frame and does not reach them all.
    const long perMission = std::max(1L, frames / kMissions);
    engine_.loadNow(kMenuScene);
    for (long frame = 0; frame < frames; ++frame) {
        if (frame % perMission == 0 && frame / perMission < kMissions) {
            startMission(static_cast<int>(frame / perMission), report);
        }
        act(report);
        engine_.runFrame(kFrameSeconds);
        ++report.frames;
    }
    for (const engine::LogLine& line : capture.lines()) {
        if (line.level == engine::LogLevel::Error) ++report.errors[line.text];
    }
    return report;
}

// The mission number is stored before the load is requested, so the farm finds it when it starts.
// Without a store the farm is still loaded. report.loads counts requests; the first menu load in
// run() is not among them.
void Monkey::startMission(int mission, MonkeyReport& report) {
    if (auto* store = engine_.findService<engine::IntStore>())
        store->set("currentMission", mission);
    engine_.requestLoad(kFarmScene);
    ++report.loads;
}

void Monkey::act(MonkeyReport& report) {
    moveTouches(report);
    pressKeys(report);
    if (chance(0.02)) pressAButton(report);
    // Now and then away to the menu, or the scene starts over, as a restless player would.
    if (chance(0.0005)) {
        engine_.requestLoad(kMenuScene);
        ++report.loads;
    } else if (chance(0.0005)) {
        // Drawn only when the menu draw missed, so one call asks for the menu or a restart, not
        // both.
        engine_.requestReload();
        ++report.loads;
    }
    if (chance(0.001)) engine_.clock().setTimeScale(1.0F);  // a pause the monkey cannot undo
}

void Monkey::moveTouches(MonkeyReport& report) {
    auto* input = engine_.findService<engine::Input>();
    if (!input) return;
    std::uniform_real_distribution<float> x(0.0F, static_cast<float>(input->screenWidth()));
    std::uniform_real_distribution<float> y(0.0F, static_cast<float>(input->screenHeight()));
    for (int finger = 1; finger <= kFingers; ++finger) {
        // The first use of a finger id inserts false, so every finger starts lifted.
        bool& down = touchDown_[finger];
        if (!down) {
            if (chance(0.03)) {
                // Braces evaluate left to right, so x is drawn before y whatever the compiler;
                // plain function arguments would not promise that.
                input->injectTouch(finger, engine::TouchPhase::Began, {x(random_), y(random_)});
                down = true;
                ++report.touches;
            }
            continue;
        }
        // A finger that is down lifts with chance 0.04, so a touch lasts about 25 frames on
        // average; one lift in ten is a cancel. Otherwise it jumps to a new point or rests.
        if (chance(0.04)) {
            const bool cancel = chance(0.1);
            input->injectTouch(finger,
                               cancel ? engine::TouchPhase::Cancelled : engine::TouchPhase::Ended,
                               {x(random_), y(random_)});
            down = false;
        } else if (chance(0.6)) {
            input->injectTouch(finger, engine::TouchPhase::Moved, {x(random_), y(random_)});
        }
    }
}

void Monkey::pressKeys(MonkeyReport& report) {
    auto* input = engine_.findService<engine::Input>();
    if (!input) return;
    for (auto it = heldKeys_.begin(); it != heldKeys_.end();) {
        // A key pressed with framesLeft 1 is released on the next call, so it is down for exactly
        // framesLeft engine frames, at most 90 or 1.5 seconds.
        if (--it->framesLeft > 0) {
            ++it;
            continue;
        }
        input->injectKey(it->name, false);
        it = heldKeys_.erase(it);
    }
    // Comes after the releases, which must run each frame whether or not a new key is pressed.
    if (!chance(0.04)) return;
    const std::string name(
        kKeys[std::uniform_int_distribution<size_t>(0, kKeys.size() - 1)(random_)]);
    // A second entry for a held key would release it while the first still counts it as down.
    if (std::any_of(heldKeys_.begin(), heldKeys_.end(),
                    [&](const HeldKey& k) { return k.name == name; }))
        return;
    input->injectKey(name, true);
    heldKeys_.push_back({name, std::uniform_int_distribution<int>(1, 90)(random_)});
    ++report.keys;
}

// A button a player could see: it goes through hit testing like a finger, so a covered one is
// not pressed.
void Monkey::pressAButton(MonkeyReport& report) {
    // Gathered afresh on each call, because a scene load can replace the objects.
    std::vector<engine::SceneObject*> buttons;
    engine_.scene().visit([&](engine::SceneObject& o) {
        if (const auto* b = o.find<engine::Button>(); b && b->live()) buttons.push_back(&o);
    });
    if (buttons.empty()) return;
    // Needs the empty check above: size() - 1 on an empty list would wrap round to a huge index.
    auto& chosen = *buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_)];
    if (engine::pressButton(engine_, chosen)) ++report.presses;
}

void printMonkeyReport(const MonkeyReport& report, std::ostream& out) {
    int errorLines = 0;
    // Sums repeats: one text logged 3 times and another once give 4 error lines here, but two
    // lines below.
    for (const auto& [text, count] : report.errors) errorLines += count;
    out << "monkey: " << report.frames << " frames, " << report.touches << " touches, "
        << report.keys << " keys, " << report.presses << " button presses, " << report.loads
        << " scene loads, " << errorLines << " error lines\n";
    for (const auto& [text, count] : report.errors)
        out << "monkey: error (" << count << "x): " << text << "\n";
}

}  // namespace app
