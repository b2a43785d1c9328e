// Clip events: the named operation is called on the object's scripts at its time, once per pass
// of a looping clip, and never while the controller is disabled.
#include "tests/anim/anim_fixture.h"

using animtest::AnimFixture;
using nlohmann::json;

namespace {

// A controller with one layer and one state whose clip has events but no tracks; event times and
// length are in seconds.
json withEvents(bool loop, const json& events, float length = 1.0F) {
    return {{"layers",
             {{{"states",
                {{{"name", "swing"},
                  {"loop", loop},
                  {"clip", {{"length", length}, {"events", events}}}}}}}}}};
}

}  // namespace

TEST_F(AnimFixture, EventCallsItsOperationWithItsArgumentAtItsTime) {
    play(withEvents(false, {{{"t", 0.5}, {"op", "Hit"}, {"arg", 7}}}));
    // 27 frames end at 0.45 s, short of the event; six more reach 0.55 s, past it.
    run(0.45F);
    EXPECT_TRUE(events->received.empty());
    run(0.1F);
    ASSERT_EQ(events->received.size(), 1U);
    EXPECT_EQ(events->received[0].arg, 7);
    // An event fires on a frame, not between two, so its time may be off by up to one frame.
    EXPECT_NEAR(events->received[0].time, 0.5, kDt + 1e-6);
}

TEST_F(AnimFixture, LoopingClipFiresEachEventOncePerPass) {
    // Events at the very start and the very end of the clip are the easy ones to double.
    play(withEvents(true, {{{"t", 0.0}, {"op", "Mark"}},
                           {{"t", 0.25}, {"op", "Hit"}, {"arg", 1}},
                           {{"t", 1.0}, {"op", "Mark"}}}));
    run(2.5F);
    EXPECT_EQ(events->count("Hit"), 3);   // 0.25, 1.25, 2.25
    EXPECT_EQ(events->count("Mark"), 5);  // starts at 0, 1, 2 and ends at 1, 2
}

TEST_F(AnimFixture, NonLoopingClipFiresOnceIncludingItsEnd) {
    // The Mark lies exactly at the clip's length, and the run goes on for 2.5 s after it.
    play(withEvents(false, {{{"t", 0.2}, {"op", "Hit"}, {"arg", 1}}, {{"t", 0.5}, {"op", "Mark"}}},
                    0.5F));
    run(3.0F);
    EXPECT_EQ(events->count("Hit"), 1);
    EXPECT_EQ(events->count("Mark"), 1);
}

TEST_F(AnimFixture, DisabledControllerFiresNoEvents) {
    play(withEvents(true, {{{"t", 0.5}, {"op", "Hit"}, {"arg", 1}}}));
    run(0.25F);
    animator->setEnabled(false);
    run(2.0F);
    EXPECT_TRUE(events->received.empty());
    character->setActive(false);
    animator->setEnabled(true);
    run(1.0F);
    EXPECT_TRUE(events->received.empty()) << "an inactive object's controller is not live either";
    character->setActive(true);
    // 0.25 s before the stop and 0.3 s now make 0.55 s, just past the event. A clip restarted from
    // 0 would only be at 0.3 s and fire nothing.
    run(0.3F);
    EXPECT_EQ(events->count("Hit"), 1) << "it goes on from where it stopped";
}

TEST_F(AnimFixture, HandlerThatDisablesTheControllerStopsTheRestOfTheFrame) {
    events->disableAnimatorOnHit = true;
    // Both events fall due at the same time with Hit listed first, so Mark is still waiting when
    // Hit's handler turns the animator off.
    play(withEvents(true, {{{"t", 0.1}, {"op", "Hit"}, {"arg", 1}}, {{"t", 0.1}, {"op", "Mark"}}}));
    run(2.0F);
    EXPECT_EQ(events->count("Hit"), 1);
    EXPECT_EQ(events->count("Mark"), 0);
}

TEST_F(AnimFixture, EventNoScriptTakesIsReportedOnce) {
    // The clip passes the event three times in 3 s, yet one message is expected.
    play(withEvents(true, {{{"t", 0.1}, {"op", "Nobody"}}}));
    run(3.0F);
    EXPECT_EQ(capture->count(
                  "animator Hero: no script on the object takes the animation event \"Nobody\""),
              1);
}

TEST_F(AnimFixture, WeightZeroLayerFiresNoEvents) {
    play({{"layers",
           {{{"states", {{{"name", "a"}}}}},
            {{"weight", 0.0},
             {"states",
              {{{"name", "b"},
                {"clip", {{"length", 1.0}, {"events", {{{"t", 0.5}, {"op", "Mark"}}}}}}}}}}}}});
    run(2.0F);
    EXPECT_EQ(events->count("Mark"), 0);
    animator->setLayerWeight(1, 1.0F);
    // Exactly one Mark: events passed over at weight 0 are not made up for.
    run(1.0F);
    EXPECT_EQ(events->count("Mark"), 1);
}
