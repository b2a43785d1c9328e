#pragma once
// The monkey: plays the headless game with random touches, drags, keys, button presses and
// scene loads, mission after mission, to shake out crashes and error lines no scripted test
// thought of. Every draw comes from one generator seeded by --seed, so a run repeats exactly.
#include <cstdint>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct MonkeyReport {
    long frames = 0;
    long touches = 0;
    long keys = 0;
    long presses = 0;
    long loads = 0;
    // Each error line the game logged, with how often.
    std::map<std::string, int> errors;
};

class Monkey {
  public:
    Monkey(engine::Engine& engine, std::uint64_t seed);

    // Plays `seconds` of unscaled time at 60 frames a second; the farm's missions each get an
    // equal share, in order, starting from the menu.
    MonkeyReport run(double seconds);

  private:
    struct HeldKey {
        std::string name;
        int framesLeft;
    };
    void act(MonkeyReport& report);
    void moveTouches(MonkeyReport& report);
    void pressKeys(MonkeyReport& report);
    void pressAButton(MonkeyReport& report);
    void startMission(int mission, MonkeyReport& report);
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }

    engine::Engine& engine_;
    std::mt19937_64 random_;
    std::map<int, bool> touchDown_;  // finger id -> down
    std::vector<HeldKey> heldKeys_;
};

// Prints the report, one line of counts and one per distinct error line.
void printMonkeyReport(const MonkeyReport& report, std::ostream& out);

}  // namespace app
