// The farmhand demo: a scripted character whose controller asset (tests/anim/assets) plays
// idle, then walk, then a slap, driven by parameters from the character's own script; the slap
// clip tells the script when the slap starts and ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/module.h"
#include "engine/core/engine.h"
#include "engine/core/script.h"

namespace {

// Drives the animator by parameters from a timed sequence and is called back by the slap clip's
// events. `slapping` is true between the two events, and `heard` keeps them in order with their
// game times.
class FarmhandDriver : public engine::Script {
  public:
    std::vector<std::string> heard;
    bool slapping = false;

    // Clip events find these methods by the names given here, so a rename has to be matched in the
    // clip.
    static void reflect(engine::ClassBuilder<FarmhandDriver>& b) {
        b.op("OnSlapStart", &FarmhandDriver::OnSlapStart);
        b.op("OnSlapEnd", &FarmhandDriver::OnSlapEnd);
    }
    void OnSlapStart() {
        slapping = true;
        // to_string writes six decimals and substr cuts without rounding: 1.600000 becomes "1.60".
        // Four characters give two decimals while the time is below 10.
        heard.push_back("start@" + std::to_string(clock().time()).substr(0, 4));
    }
    void OnSlapEnd(std::string hand) {
        slapping = false;
        heard.push_back("end:" + hand + "@" + std::to_string(clock().time()).substr(0, 4));
    }

    void onStart() override { startSequence(Routine()); }

  private:
    // The waits add up, so the slap is asked for about 1.5 s after the start. The animator
    // reference is held across both waits.
    engine::Sequence Routine() {
        auto& animator = object().get<engine::Animator>();
        co_await engine::waitSeconds(0.5F);
        animator.setBool("walk", true);
        co_await engine::waitSeconds(1.0F);
        animator.setTrigger("slap");
    }
};

}  // namespace

TEST(FarmhandDemo, IdleWalkSlapWithStartAndEndEvents) {
    engine::EngineOptions options;
    options.assetsDir = std::filesystem::path(BB_TEST_DATA_DIR) / "anim" / "assets";
    engine::Engine engine(options);
    engine::LogCapture capture(engine.log());
    engine::registerAnimModule(engine);
    engine.types().add<FarmhandDriver>("FarmhandDriver");

    auto& farmhand = engine.scene().createObject("Farmhand");
    auto& body = engine.scene().createObject("Body", &farmhand);
    auto& hand = engine.scene().createObject("Hand", &body);
    auto& animator = farmhand.add<engine::Animator>();
    animator.setController("farmhand");
    auto& driver = farmhand.add<FarmhandDriver>();

    std::vector<std::string> states;
    float furthestReach = 0.0F;
    // 180 frames are 3 s, which leaves a second after the slap's end for the return to walk.
    for (int frame = 0; frame < 180; ++frame) {
        engine.runFrame(1.0F / 60);
        const std::string state = animator.currentState();
        // Records a state when it differs from the last one, so the list is the sequence of
        // changes.
        if (states.empty() || states.back() != state) states.push_back(state);
        if (driver.slapping)
            furthestReach = std::max(furthestReach, hand.transform().localPosition().z);
    }

    EXPECT_EQ(states, (std::vector<std::string>{"idle", "walk", "slap", "walk"}));
    EXPECT_EQ(driver.heard, (std::vector<std::string>{"start@1.60", "end:right@2.00"}));
    EXPECT_GT(furthestReach, 0.7F) << "the hand swings out between the two events";
    EXPECT_GT(body.transform().localPosition().y, 0.99F) << "the walk keeps the body up";
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Warning), 0);
}
