/*
 * Checks how input injected between frames reaches the game frame by frame. Injected events wait
 * in a queue until runFrame applies them, and one that would hide an earlier event of the same
 * touch or key is put off to the next frame, along with those queued behind it. The tests share a
 * fixture with a fresh engine: they inject, run a frame, then read the touches, the primary
 * pointer or the keys. Readings must be taken before the next runFrame, because began, pressed and
 * released last a single frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/module.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

// The arguments of one injectTouch call, so that a case can list its events as data.
struct Injected {
    int id;
    TouchPhase phase;
    Vec2 at;
};

// "id:phase" for every touch of the frame, in order.
std::string describeFrame(const engine::Input& input) {
    std::string out;
    for (const auto& t : input.touches()) {
        // The space goes only between entries, so a frame without touches gives an empty string,
        // which the case table relies on.
        if (!out.empty()) out += ' ';
        out += std::to_string(t.id) + ":" + std::string(engine::touchPhaseName(t.phase));
    }
    return out;
}

class InputQueue : public ::testing::Test {
  protected:
    // Has to run before input() is used, since the service exists only once the module is
    // registered.
    void SetUp() override { engine::registerInputModule(engine); }
    engine::Input& input() { return engine.service<engine::Input>(); }
    // Describes the touches right after each frame, as the next one replaces them.
    std::vector<std::string> runFrames(int n) {
        std::vector<std::string> frames;
        for (int i = 0; i < n; ++i) {
            engine.runFrame(1.0F / 60);
            frames.push_back(describeFrame(input()));
        }
        return frames;
    }
    engine::Engine engine;
};

// All events are queued before the first frame. The list in frames holds the expected description
// of each frame in turn, and its length decides how many are run.
struct PhaseCase {
    const char* name;
    std::vector<Injected> events;
    std::vector<std::string> frames;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter interface is added here and not in InputQueue, so plain TEST_F tests can go on
// using that fixture.
class TouchPhases : public InputQueue, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TouchPhases, ArriveInOrderOverConsecutiveFrames) {
    for (const auto& e : GetParam().events) input().injectTouch(e.id, e.phase, e.at);
    EXPECT_EQ(runFrames(static_cast<int>(GetParam().frames.size())), GetParam().frames);
}

// In the merging case, began keeps both moves out of frame 1, the two then fold into a single
// moved in frame 2, and the cancel waits for frame 3. A closing empty string shows that a finished
// touch is gone a frame later. The names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhases,
    ::testing::Values(
        PhaseCase{"TapBetweenFrames",
                  {{1, TouchPhase::Began, {5, 5}}, {1, TouchPhase::Ended, {5, 5}}},
                  {"1:began", "1:ended", ""}},
        PhaseCase{"HeldTouchTurnsStationary",
                  {{1, TouchPhase::Began, {5, 5}}},
                  {"1:began", "1:stationary", "1:stationary"}},
        PhaseCase{"MovesMergeButNeverHideBegan",
                  {{1, TouchPhase::Began, {0, 0}},
                   {1, TouchPhase::Moved, {1, 0}},
                   {1, TouchPhase::Moved, {3, 0}},
                   {1, TouchPhase::Cancelled, {3, 0}}},
                  {"1:began", "1:moved", "1:cancelled", ""}},
        // The deferred end of touch 1 holds back touch 2's later begin, keeping the order.
        PhaseCase{"LaterEventsWaitBehindADeferredOne",
                  {{1, TouchPhase::Began, {0, 0}},
                   {1, TouchPhase::Ended, {0, 0}},
                   {2, TouchPhase::Began, {9, 9}}},
                  {"1:began", "1:ended 2:began", "2:stationary"}},
        PhaseCase{"SameIdBeginsAgainAfterItsEnd",
                  {{1, TouchPhase::Began, {0, 0}},
                   {1, TouchPhase::Ended, {0, 0}},
                   {1, TouchPhase::Began, {4, 4}}},
                  {"1:began", "1:ended", "1:began"}},
        PhaseCase{"MoveOrEndOfAnUnknownTouchIsDropped",
                  {{3, TouchPhase::Moved, {0, 0}}, {3, TouchPhase::Ended, {0, 0}}},
                  {"", ""}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(InputQueue, NothingAppliesBeforeTheNextFrame) {
    input().injectTouch(1, TouchPhase::Began, {1, 1});
    input().setScreenSize(800, 600);
    EXPECT_EQ(input().touchCount(), 0);
    // Still the width the engine started with: a size change waits in the queue just as a touch
    // does.
    EXPECT_EQ(input().screenWidth(), 1920);
    engine.runFrame(1.0F / 60);
    EXPECT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().screenWidth(), 800);
    EXPECT_EQ(input().screenHeight(), 600);
}

TEST_F(InputQueue, MergedMovesSumTheirDelta) {
    input().injectTouch(1, TouchPhase::Began, {10, 10});
    engine.runFrame(1.0F / 60);
    // The steps are (2, 0) and (3, 4), which sum to (5, 4); keeping only the last move would lose
    // the first step.
    input().injectTouch(1, TouchPhase::Moved, {12, 10});
    input().injectTouch(1, TouchPhase::Moved, {15, 14});
    engine.runFrame(1.0F / 60);
    const engine::Touch* t = input().touch(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, Vec2(15, 14));
    EXPECT_EQ(t->delta, Vec2(5, 4));
    EXPECT_EQ(t->startPosition, Vec2(10, 10));
    // With nothing queued the touch stays but its delta must fall to zero, or a resting finger
    // would go on dragging.
    engine.runFrame(1.0F / 60);
    EXPECT_EQ(input().touch(1)->delta, Vec2(0, 0));
}

TEST_F(InputQueue, PrimaryPointerIsTheFirstTouchAndHandsOver) {
    input().injectTouch(4, TouchPhase::Began, {1, 1});
    engine.runFrame(1.0F / 60);
    EXPECT_TRUE(input().pointerPressed());
    EXPECT_EQ(input().primary()->id, 4);
    input().injectTouch(5, TouchPhase::Began, {2, 2});
    engine.runFrame(1.0F / 60);
    EXPECT_FALSE(input().pointerPressed()) << "a second finger is not a press of the pointer";
    EXPECT_EQ(input().primary()->id, 4);
    // The pointer counts as released even though touch 5 is still down. Touch 5 takes over one
    // frame later, and without a press, so a handover cannot be mistaken for a tap.
    input().injectTouch(4, TouchPhase::Ended, {1, 1});
    engine.runFrame(1.0F / 60);
    EXPECT_TRUE(input().pointerReleased());
    EXPECT_FALSE(input().pointerHeld());
    engine.runFrame(1.0F / 60);
    ASSERT_NE(input().primary(), nullptr);
    EXPECT_EQ(input().primary()->id, 5);
    EXPECT_FALSE(input().pointerPressed());
    EXPECT_EQ(input().pointerPosition(), Vec2(2, 2));
}

TEST_F(InputQueue, KeyTappedBetweenFramesIsPressedThenReleased) {
    // Key names ignore case, so the first two lines are one press and its repeat. The release is
    // held back a frame; applied at once, it would hide the tap from the game.
    input().injectKey("escape", true);
    input().injectKey("Escape", true);  // repeat
    input().injectKey("Escape", false);
    engine.runFrame(1.0F / 60);
    EXPECT_TRUE(input().backPressed());
    EXPECT_TRUE(input().keyHeld("ESCAPE"));
    engine.runFrame(1.0F / 60);
    EXPECT_FALSE(input().backPressed());
    EXPECT_FALSE(input().keyHeld("Escape"));
    EXPECT_TRUE(input().keyReleased("Escape"));
    engine.runFrame(1.0F / 60);
    EXPECT_FALSE(input().keyReleased("Escape"));
}

TEST_F(InputQueue, HeldKeyIsPressedOnlyInItsFirstFrame) {
    input().injectKey("W", true);
    engine.runFrame(1.0F / 60);
    EXPECT_TRUE(input().keyPressed("W"));
    engine.runFrame(1.0F / 60);
    EXPECT_FALSE(input().keyPressed("W"));
    EXPECT_TRUE(input().keyHeld("W"));
    EXPECT_FALSE(input().keyHeld("A"));
}

TEST(TouchPhaseNames, RoundTrip) {
    for (auto p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                   TouchPhase::Cancelled}) {
        EXPECT_EQ(engine::parseTouchPhase(engine::touchPhaseName(p)), p);
    }
    // An unknown name gives an empty result and not some default phase.
    EXPECT_FALSE(engine::parseTouchPhase("pressed").has_value());
}

}  // namespace
