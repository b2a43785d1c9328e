// The guidance of a first play of mission 0 on the miniature farm with the real director: the
// swipe step (swipes or drag-pad moves), the walk to the fence, the slap that completes the
// level two seconds later, and the tutorial's absence from other missions.
#include <ostream>
#include <vector>

#include "game/characters/dog_ai.h"
#include "tests/tutorial/tutorial_fixture.h"

using namespace tutorialtest;

namespace {

class FirstPlay : public TutorialTest {};

TEST_F(FirstPlay, GoesThroughTheThreeStepsAndCompletesTwoSecondsAfterTheFenceHit) {
    store().set("tutorialTouchCounter", 3);  // left over from an earlier run
    play(0);
    // Step 1: only the look-around picture and the instruction; no stick or buttons.
    EXPECT_EQ(counter(), 0);
    EXPECT_TRUE(active("Canvas/Info0"));
    EXPECT_FALSE(active("Canvas/ActionBtn"));
    EXPECT_FALSE(active("Canvas/JumpBtn"));
    EXPECT_FALSE(active("Canvas/Stick"));
    EXPECT_FALSE(enabled<engine::Label>("Canvas/MainInstruction"));
    EXPECT_TRUE(active("Canvas/InstructionBox"));
    EXPECT_EQ(instruction(), "1/3 Swipe to look around");

    swipe();
    swipe();
    EXPECT_FALSE(tutorial().isPlayerMoveCamera);
    EXPECT_EQ(capture.count("Up Swipe"), 2);
    swipe();
    EXPECT_EQ(counter(), 3);
    frame();  // the flow polls the stored counter every frame
    // Step 2: the camera turns to the fence and the stick shows.
    EXPECT_TRUE(tutorial().isPlayerMoveCamera);
    EXPECT_EQ(capture.count("complete"), 1);
    auto& camera = partOf<kits::FollowCamera>("PlayerCamera");
    EXPECT_NEAR(camera.yaw(), 84.45F, 1e-4F);
    EXPECT_NEAR(camera.pitch(), -2.66F, 1e-4F);
    EXPECT_FALSE(active("Canvas/TouchPad"));
    EXPECT_TRUE(active("Canvas/Stick"));
    EXPECT_FALSE(active("Canvas/Info0"));
    EXPECT_TRUE(active("Canvas/Info1"));
    EXPECT_EQ(instruction(), "2/3 Use joystick and reach near fence");
    EXPECT_EQ(events("T_Camera_Movement_Complete"), 1);
    swipe();
    EXPECT_EQ(events("T_Camera_Movement_Complete"), 1) << "the step runs once";

    // Step 3: at the fence the hit button and the drag pad come back, the piece pulses.
    EXPECT_FALSE(scriptEnabled("TutorialFence", "AnimateOutline"));
    walkTo(kNearFence);
    EXPECT_FALSE(active("Canvas/Info1"));
    EXPECT_TRUE(active("Canvas/Info2"));
    EXPECT_TRUE(active("Canvas/ActionBtn"));
    EXPECT_TRUE(active("Canvas/TouchPad"));
    EXPECT_EQ(instruction(), "3/3 Tap to hit the fence");
    EXPECT_TRUE(scriptEnabled("TutorialFence", "AnimateOutline"));
    EXPECT_EQ(obj("TutorialFence").get<engine::MeshRenderer>().materials().size(), 2U);
    EXPECT_EQ(events("T_JoyStick_Movement_Complete"), 1);
    EXPECT_FALSE(obj("Tutorial/TriggerPoint").activeFlag());
    walkTo(kStart);
    walkTo(kNearFence);
    EXPECT_EQ(events("T_JoyStick_Movement_Complete"), 1) << "the trigger fires once";

    // Step 4: the real hand slaps the piece; the dogs come slowly and the level completes.
    slapFence();
    EXPECT_FALSE(obj("TutorialFence/Mark").activeFlag()) << "the hand counted the piece";
    EXPECT_EQ(tutorial().fenceHitCount, 1);
    EXPECT_EQ(instruction(), "Run of out farm");
    EXPECT_FALSE(active("Canvas/Info2"));
    EXPECT_FALSE(active("FootStep"));
    for (const char* dog : {"Dog0", "Dog1"}) {
        EXPECT_EQ(partOf<game::DogAI>(dog).dogCurrentBehaviour, game::DogBehavour::chase) << dog;
    }
    EXPECT_TRUE(gm().missionCompleteCheck);
    EXPECT_TRUE(event("Level_1_Fence_Hit_Target_Complete"));
    EXPECT_TRUE(event("T_Fence_1_Destroyed"));

    seconds(1.9F);
    EXPECT_EQ(store().get("currentMission"), 0);
    seconds(0.2F);
    EXPECT_EQ(store().get("currentMission"), 1);
    EXPECT_EQ(journal->count("FireBaseHandle.EndLevelEvent(1)"), 1);
    EXPECT_EQ(errors(), 0) << errorText();
}

// The mended fault: a further piece counted before the completion fires must not complete the
// level a second time (the stored mission would move on twice).
TEST_F(FirstPlay, ASecondPieceBeforeTheCompletionCompletesOnce) {
    play(0);
    callTutorial("HitFence");
    seconds(1.0F);
    const size_t pending = engine.scene().pendingCallCount();
    callTutorial("HitFence");
    EXPECT_EQ(engine.scene().pendingCallCount(), pending) << "no second completion is asked for";
    seconds(5.0F);
    EXPECT_EQ(store().get("currentMission"), 1);
    EXPECT_EQ(journal->count("FireBaseHandle.EndLevelEvent(1)"), 1);
    EXPECT_EQ(events("T_Fence_1_Destroyed"), 2);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(FirstPlay, ANegativeStartAsksForTheOtherPartFirst) {
    play(0, {{"fenceHitCount", -1}});
    walkTo(kNearFence);
    callTutorial("HitFence");
    EXPECT_EQ(instruction(), "Hit the other part of fence");
    EXPECT_FALSE(active("Canvas/Info2"));
    EXPECT_EQ(events("T_Fence_1_Destroyed"), 1);
    EXPECT_FALSE(event("Level_1_Fence_Hit_Target_Complete"));
    EXPECT_TRUE(active("FootStep"));
    seconds(3.0F);
    EXPECT_EQ(store().get("currentMission"), 0);
    callTutorial("HitFence");
    EXPECT_EQ(instruction(), "Run of out farm");
    seconds(2.1F);
    EXPECT_EQ(store().get("currentMission"), 1);
}

TEST_F(FirstPlay, AMissingFollowCameraStopsTheCameraStepBeforeTheControlsChange) {
    play(0, {{"playerCamera", "Famer"}});
    store().set("tutorialTouchCounter", 3);
    frame(3);
    EXPECT_EQ(errors(), 1) << errorText();
    EXPECT_TRUE(tutorial().isPlayerMoveCamera);
    EXPECT_TRUE(active("Canvas/TouchPad"));
    EXPECT_FALSE(active("Canvas/Stick"));
    EXPECT_EQ(instruction(), "1/3 Swipe to look around");
}

// How the camera step ends: the third swipe or the 81st drag move on the pad, whichever is
// first; the pad's count runs across touches.
struct CameraStepCase {
    const char* name;
    int swipes;
    std::vector<int> padTouches;  // moves of each touch on the pad
    bool done;
};

void PrintTo(const CameraStepCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraStep : public TutorialTest, public ::testing::WithParamInterface<CameraStepCase> {};

TEST_P(CameraStep, EndsOnTheThirdSwipeOrTheEightyFirstDragMove) {
    const auto& c = GetParam();
    play(0);
    for (int i = 0; i < c.swipes; ++i) swipe();
    int id = 2;
    for (int moves : c.padTouches) padMoves(id++, moves);
    frame();
    EXPECT_EQ(tutorial().isPlayerMoveCamera, c.done);
    EXPECT_EQ(counter(), c.done ? 3 : 0);
    EXPECT_EQ(errors(), 0) << errorText();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraStep,
    ::testing::Values(CameraStepCase{"TwoSwipes", 2, {}, false},
                      CameraStepCase{"ThreeSwipes", 3, {}, true},
                      CameraStepCase{"EightyMovesOverTouches", 0, {30, 30, 20}, false},
                      CameraStepCase{"EightyFirstOnALaterTouch", 0, {40, 40, 1}, true},
                      CameraStepCase{"TwoSwipesAndEightyOneMoves", 2, {81}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// The swipe detector on a 1080-pixel-high screen (threshold 162); screen y grows downwards.
struct SwipeCase {
    const char* name;
    Vec2 from;
    Vec2 to;
    const char* line;
    int counted;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class Swipes : public TutorialTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, ReadTheDirectionOrATap) {
    const auto& c = GetParam();
    play(0);
    EXPECT_FLOAT_EQ(swipes().dragDistance, 162.0F);
    drag(1, c.from, c.to);
    EXPECT_EQ(capture.count(c.line), 1) << c.line;
    EXPECT_EQ(swipes().counter, c.counted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Swipes,
    ::testing::Values(SwipeCase{"ExactlyTheThreshold", {300, 700}, {462, 700}, "Tap", 0},
                      SwipeCase{"OnePixelMore", {300, 700}, {463, 700}, "Right Swipe", 1},
                      SwipeCase{"Left", {500, 700}, {200, 650}, "Left Swipe", 1},
                      SwipeCase{"FingerUpTheScreen", {300, 700}, {320, 400}, "Up Swipe", 1},
                      SwipeCase{"FingerDownTheScreen", {300, 300}, {280, 600}, "Down Swipe", 1},
                      SwipeCase{"DiagonalIsVertical", {300, 700}, {500, 500}, "Up Swipe", 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TutorialTest, TwoFingerGesturesAreIgnored) {
    play(0);
    input().injectTouch(1, engine::TouchPhase::Began, {300, 700});
    input().injectTouch(2, engine::TouchPhase::Began, {400, 700});
    frame();
    input().injectTouch(1, engine::TouchPhase::Moved, {300, 300});
    input().injectTouch(2, engine::TouchPhase::Moved, {400, 300});
    frame();
    input().injectTouch(1, engine::TouchPhase::Ended, {300, 300});
    input().injectTouch(2, engine::TouchPhase::Ended, {400, 300});
    frame(2);
    EXPECT_EQ(swipes().counter, 0);
    EXPECT_EQ(capture.count("Up Swipe") + capture.count("Tap"), 0);
}

TEST_F(TutorialTest, AnotherMissionRemovesTheTutorial) {
    play(3);
    EXPECT_FALSE(active("Tutorial"));
    EXPECT_FALSE(active("FootStep"));
    EXPECT_FALSE(active("Canvas/InstructionBox"));
    EXPECT_TRUE(enabled<engine::Label>("Canvas/MainInstruction"));
    swipe();
    swipe();
    swipe();
    EXPECT_EQ(capture.count("Up Swipe"), 0);
    EXPECT_EQ(errors(), 0) << errorText();
}

TEST_F(TutorialTest, ADoneTutorialLeavesMissionZeroAsItIs) {
    store().set("tutorial", 1);
    play(0);
    EXPECT_TRUE(active("Tutorial"));
    EXPECT_FALSE(active("Canvas/InstructionBox"));
    EXPECT_FALSE(active("Canvas/Info0"));
    EXPECT_TRUE(enabled<engine::Label>("Canvas/MainInstruction"));
    EXPECT_EQ(errors(), 0) << errorText();
}

}  // namespace
