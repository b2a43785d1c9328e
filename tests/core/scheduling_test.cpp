/*
 * Checks work that scripts put off until later: operations called by name after a delay, and
 * sequences, which are coroutines resumed by the frame loop. Both run on game time, so the tests
 * advance it with runFrame in steps of a sixtieth of a second and can slow or stop it through the
 * clock's scale. Tests then read counters on the scripts to see what ran, including after a
 * cancel, a disable or an error. The seeded random numbers are checked here too.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/core/test_scripts.h"

using coretest::Recorder;

namespace {

// Counts steps of a sequence: one every `step` seconds, or every frame when step is 0.
class Ticker : public engine::Script {
  public:
    int ticks = 0;
    // Counts before it waits, so starting the sequence already gives one tick. The loop has no end
    // of its own; it has to be stopped from outside.
    engine::Sequence Tick(float step) {
        for (;;) {
            ++ticks;
            if (step > 0.0F) {
                co_await engine::waitSeconds(step);
            } else {
                co_await engine::nextFrame();
            }
        }
    }
    // Disables itself from inside its own sequence.
    engine::Sequence StopSelf() {
        // Waiting first means that the disable happens while the frame loop is resuming this
        // sequence, not inside startSequence.
        co_await engine::nextFrame();
        ++ticks;
        setEnabled(false);
        co_await engine::nextFrame();
        ++ticks;  // never reached
    }
    engine::Sequence Touch() {
        // The wait moves the throw out of startSequence and into a later frame, where the engine
        // has to catch it.
        co_await engine::nextFrame();
        throw engine::SceneError("no rigid body on Ticker");
    }
};

// Its first delayed operation cancels the second, due in the same frame.
class Canceller : public engine::Script {
  public:
    int seconds = 0;
    static void reflect(engine::ClassBuilder<Canceller>& b) {
        // callLater and cancelCalls refer to operations by these strings, so an operation needs
        // its name registered here to be reached.
        b.op("First", &Canceller::First).op("Second", &Canceller::Second);
    }
    void First() { cancelCalls("Second"); }
    void Second() { ++seconds; }
};

class Scheduling : public ::testing::Test {
  protected:
    void SetUp() override {
        coretest::registerTestScripts(engine);
        engine.types().add<Ticker>("Ticker");
        engine.types().add<Canceller>("Canceller");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0F / 60.0F);
    }
    engine::Engine engine;
};

struct ScaleCase {
    float scale;
    int framesBefore;  // still pending after this many frames
    int framesAfter;   // fired (or not, at scale 0) after this many more
    bool fired;
};

class DelayedCallScale : public Scheduling, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(DelayedCallScale, RunsOnScaledTime) {
    const ScaleCase c = GetParam();
    Recorder& r = engine.scene().createObject("r").add<Recorder>();
    engine.clock().setTimeScale(c.scale);
    r.callLater("Ping", 2.0F);
    // At scale 1, 119 frames make about 1.983 s and two more pass 2 s. At 0.001, 119990 frames
    // make about 1.9998 s and 20 more reach 2.0002 s.
    frames(c.framesBefore);
    EXPECT_EQ(r.pings, 0);
    frames(c.framesAfter);
    EXPECT_EQ(r.pings, c.fired ? 1 : 0);
    frames(10);
    EXPECT_LE(r.pings, 1) << "a delayed call runs once";
}

// 2 s of game time: 120 frames at scale 1, 120000 at 0.001, never at 0 (frame counts
// allow for the float frame length).
INSTANTIATE_TEST_SUITE_P(Scales, DelayedCallScale,
                         ::testing::Values(ScaleCase{1.0F, 119, 2, true},
                                           ScaleCase{0.001F, 119990, 20, true},
                                           ScaleCase{0.0F, 5000, 1, false}));

TEST_F(Scheduling, DelayedCallCarriesItsArgumentAndCanBeCancelled) {
    Recorder& r = engine.scene().createObject("r").add<Recorder>();
    r.callLater("PingWith", 0.5F, 42);
    r.callLater("Ping", 0.5F);
    EXPECT_TRUE(r.callPending("Ping"));
    // Cancelling must match the whole name: "PingWith" starts with "Ping" but still has to run.
    // Both were due after 0.5 s, about 30 frames, so 40 leave room to spare.
    r.cancelCalls("Ping");
    frames(40);
    EXPECT_EQ(r.lastArg, 42);
    EXPECT_EQ(r.pings, 0);
}

TEST_F(Scheduling, CancelReachesCallsDueInTheSameFrame) {
    Canceller& c = engine.scene().createObject("c").add<Canceller>();
    // Both fall due within the first frame; First is earlier, so it runs first.
    c.callLater("Second", 0.012F);
    // Asked for after Second although due before it, so the order must come from the due time. One
    // frame lasts about 0.0167 s, which covers both delays.
    c.callLater("First", 0.01F);
    frames(1);
    EXPECT_EQ(c.seconds, 0);
}

TEST_F(Scheduling, UnknownDelayedOperationLogsOneError) {
    engine::LogCapture log(engine.log());
    Recorder& r = engine.scene().createObject("r").add<Recorder>();
    r.callLater("Pong", 0.0F);
    // Several frames show that the failed call is dropped after its one error and not tried again.
    frames(3);
    EXPECT_EQ(log.countLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("r Recorder.Pong: no such operation"));
}

TEST_F(Scheduling, SequenceWaitsSecondsOnGameTime) {
    Ticker& t = engine.scene().createObject("t").add<Ticker>();
    t.startSequence(t.Tick(1.0F));
    EXPECT_EQ(t.ticks, 1) << "runs to its first wait at once";
    // 59 frames make about 0.983 s, just short of the wait; two more bring it to about 1.017 s.
    frames(59);
    EXPECT_EQ(t.ticks, 1);
    frames(2);
    EXPECT_EQ(t.ticks, 2);
    engine.clock().setTimeScale(0.0F);
    frames(200);
    EXPECT_EQ(t.ticks, 2) << "no game time passes at scale 0";
}

TEST_F(Scheduling, SequencesStopWhenScriptDisabledOrObjectDeactivated) {
    auto& o = engine.scene().createObject("t");
    Ticker& t = o.add<Ticker>();
    t.startSequence(t.Tick(0.0F));
    frames(3);
    // One tick from the start plus one for each of the three frames.
    EXPECT_EQ(t.ticks, 4);
    t.setEnabled(false);
    frames(3);
    EXPECT_EQ(t.ticks, 4);
    t.setEnabled(true);
    frames(3);
    EXPECT_EQ(t.ticks, 4) << "re-enabling does not revive a stopped sequence";
    // A new start ticks once at once, taking the count from 4 to 5. The object goes inactive
    // before a frame can add another.
    t.startSequence(t.Tick(0.0F));
    o.setActive(false);
    frames(3);
    EXPECT_EQ(t.ticks, 5);
}

TEST_F(Scheduling, SequenceMayDisableItsOwnScript) {
    Ticker& t = engine.scene().createObject("t").add<Ticker>();
    t.startSequence(t.StopSelf());
    frames(5);
    // The tick between the two waits is the only one, because disabling the script ends the
    // sequence at its second wait.
    EXPECT_EQ(t.ticks, 1);
    EXPECT_FALSE(t.enabled());
}

TEST_F(Scheduling, StopOneSequenceLeavesTheOthers) {
    Ticker& t = engine.scene().createObject("t").add<Ticker>();
    const engine::SequenceId a = t.startSequence(t.Tick(0.0F));
    t.startSequence(t.Tick(0.0F));
    t.stopSequence(a);
    frames(2);
    EXPECT_EQ(t.ticks, 4) << "two starts, then two frames of the survivor";
}

TEST_F(Scheduling, ErrorInsideSequenceIsLoggedAndFrameGoesOn) {
    engine::LogCapture log(engine.log());
    auto& o = engine.scene().createObject("t");
    Ticker& t = o.add<Ticker>();
    Recorder& r = o.add<Recorder>();
    t.startSequence(t.Touch());
    frames(3);
    EXPECT_EQ(log.count("t Ticker.sequence: no rigid body on Ticker"), 1);
    // The Recorder sits on the same object as the failing script and must still get all three
    // frames.
    EXPECT_EQ(r.frames, 3);
}

TEST_F(Scheduling, RandomDrawsRepeatForASeed) {
    engine::Random a(7);
    engine::Random b(7);
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 10);
        EXPECT_EQ(x, b.range(0, 10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10) << "the upper bound is exclusive";
    }
    // An empty range gives back its lower bound, although the upper bound is otherwise excluded.
    EXPECT_EQ(a.range(3, 3), 3);
}

}  // namespace
