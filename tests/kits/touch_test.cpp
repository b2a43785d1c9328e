/*
 * Feeds touches, keys and gamepad input to the controls, runs frames, and checks what each control
 * then reports. The stick's arithmetic is tested alone first, then the stick, button and look pad
 * run in a scene. Injected input shows in a control only once frames() has run. Screen y grows
 * downwards while the stick's y grows upwards, so pushing up means a smaller touch y.
 */
#include "engine/core/script.h"
#include "engine/ui/ui_system.h"
#include "kits/touch/stick_math.h"
#include "kits/touch/touch_controls.h"
#include "tests/kits/kits_fixture.h"

using namespace kitstest;
using engine::TouchPhase;

namespace {

class PressCounter : public engine::Script {
  public:
    // The button calls its target by name, so this string must match what the test puts in
    // jump.operation.
    static void reflect(engine::ClassBuilder<PressCounter>& b) {
        b.op("Jump", &PressCounter::Jump);
    }
    void Jump() { ++presses; }
    int presses = 0;
};

// The raw push is in units of full travel, so a length of 1 is the stick's rim.
struct DeadZoneCase {
    Vec2 raw;
    float deadZone;
    Vec2 expected;
};

}  // namespace

TEST(StickMath, DeadZoneZeroesSmallPushesAndRescalesTheRest) {
    // The zone works on the push's length and keeps its direction: (0.6, 0.8) has length 1, and (1
    // - 0.5) / 0.5 is still 1.
    const DeadZoneCase cases[] = {
        {{0.1F, 0.0F}, 0.2F, {0.0F, 0.0F}},    // inside
        {{0.0F, 0.2F}, 0.2F, {0.0F, 0.0F}},    // on the edge
        {{0.6F, 0.0F}, 0.2F, {0.5F, 0.0F}},    // (0.6 - 0.2) / 0.8
        {{0.0F, -3.0F}, 0.2F, {0.0F, -1.0F}},  // past full travel: clamped
        {{0.3F, 0.4F}, 0.0F, {0.3F, 0.4F}},    // no dead zone
        {{0.6F, 0.8F}, 0.5F, {0.6F, 0.8F}},    // full travel keeps its direction
    };
    for (const auto& c : cases) {
        const Vec2 v = kits::applyDeadZone(c.raw, c.deadZone);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5F) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5F) << c.raw.x << "," << c.raw.y;
    }
}

TEST(StickMath, FloatingCentreStaysInsideTheSafeArea) {
    const Vec2 screen{1920, 1080};
    // The centre keeps radius plus inset, 100 + 20, from the edges: x rises from 5 to 120, y falls
    // from 1075 to 1080 - 120 = 960.
    EXPECT_EQ(kits::clampIntoSafeArea({5, 1075}, 100, 20, screen), (Vec2{120, 960}));
    EXPECT_EQ(kits::clampIntoSafeArea({500, 500}, 100, 20, screen), (Vec2{500, 500}));
    EXPECT_EQ(kits::clampIntoSafeArea({1919, 0}, 100, 20, screen), (Vec2{1800, 120}));
}

class TouchKitTest : public KitsTest {};

TEST_F(TouchKitTest, StickReadsTheFingerThroughItsDeadZone) {
    kits::Joystick& stick = joystick();
    stick.deadZone = 0.2F;
    frames(1);
    holdStick(1, {0.0F, 0.1F});
    frames(2);
    // A finger resting inside the dead zone still holds the stick, although the value is zero.
    EXPECT_TRUE(stick.touchHeld());
    EXPECT_EQ(stick.value(), Vec2(0.0F));  // inside the dead zone
    // With the centre at (300, 800) and a travel of 200 this is a push of 0.6, which gives (0.6 -
    // 0.2) / 0.8 = 0.5.
    input().injectTouch(1, TouchPhase::Moved, Vec2{300 + 0.6F * 200, 800});
    frames(1);
    EXPECT_NEAR(stick.value().x, 0.5F, 1e-4F);
    EXPECT_NEAR(stick.value().y, 0.0F, 1e-4F);
    input().injectTouch(1, TouchPhase::Moved, Vec2{300, 800 - 5 * 200});  // far up the screen
    frames(1);
    EXPECT_NEAR(stick.value().y, 1.0F, 1e-4F);
    input().injectTouch(1, TouchPhase::Ended, Vec2{300, 0});
    frames(1);
    EXPECT_FALSE(stick.touchHeld());
    EXPECT_EQ(stick.value(), Vec2(0.0F));
}

TEST_F(TouchKitTest, AButtonWorksUnderASecondFingerWhileTheStickIsHeld) {
    engine.types().add<PressCounter>("PressCounter");
    kits::Joystick& stick = joystick();
    stick.deadZone = 0.0F;
    kits::ControlButton& jump = button("Jump", 1600, 800);
    auto& target = scene().createObject("Target");
    auto& counter = target.add<PressCounter>();
    jump.target = &target;
    jump.operation = "Jump";
    frames(1);

    holdStick(1, {0.0F, 0.5F});
    frames(2);
    ASSERT_NEAR(stick.value().y, 0.5F, 1e-4F);

    input().injectTouch(2, TouchPhase::Began, Vec2{1680, 880});
    frames(1);
    // The press lasts one frame and runs the operation once; the hold lasts until the finger
    // lifts, even after it slides off the button.
    EXPECT_TRUE(jump.pressed());
    EXPECT_TRUE(jump.held());
    EXPECT_EQ(counter.presses, 1);
    EXPECT_NEAR(stick.value().y, 0.5F, 1e-4F);  // the stick kept its own finger

    // The second finger wandering over the stick does not steer it.
    input().injectTouch(2, TouchPhase::Moved, Vec2{300, 700});
    frames(1);
    EXPECT_FALSE(jump.pressed());
    EXPECT_TRUE(jump.held());
    EXPECT_NEAR(stick.value().y, 0.5F, 1e-4F);

    // A third finger landing on the held stick is not taken over either.
    input().injectTouch(3, TouchPhase::Began, Vec2{450, 800});
    frames(1);
    // Had the stick followed the third finger, x would read (450 - 300) / 200 = 0.75.
    EXPECT_NEAR(stick.value().x, 0.0F, 1e-4F);
    EXPECT_NEAR(stick.value().y, 0.5F, 1e-4F);

    input().injectTouch(2, TouchPhase::Ended, Vec2{300, 700});
    input().injectTouch(1, TouchPhase::Ended, Vec2{300, 700});
    frames(2);
    EXPECT_FALSE(jump.held());
    EXPECT_EQ(stick.value(), Vec2(0.0F));
    EXPECT_EQ(counter.presses, 1);
}

TEST_F(TouchKitTest, FloatingStickCentresOnTheFingerInsideTheSafeArea) {
    auto& area = box("Joystick", 0, 0, 960, 1080);
    auto& ring = box("Ring", -100, -100, 200, 200, &area);
    auto& ringRect = ring.get<engine::UiRect>();
    ringRect.setAnchors(Vec3{0.5F, 0.5F, 0}, Vec3{0.5F, 0.5F, 0});
    kits::Joystick& stick = area.add<kits::Joystick>();
    stick.floating = true;
    stick.safeInset = 20.0F;
    stick.deadZone = 0.0F;
    stick.base = &ring;
    frames(1);
    // The finger lands in the bottom left corner, where a ring of radius 100 does not fit, so the
    // ring is centred at (120, 960) instead of under the finger.
    input().injectTouch(1, TouchPhase::Began, Vec2{5, 1075});
    frames(2);
    const auto rect = scene().system<engine::UiSystem>()->rectOf(ring);
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->centre().x, 120.0F, 0.5F);
    EXPECT_NEAR(rect->centre().y, 960.0F, 0.5F);
    // The finger is left of and below the clamped centre, by more than the ring's radius.
    EXPECT_LT(stick.value().x, -0.6F);
    EXPECT_LT(stick.value().y, -0.6F);
    // The finger is 115 px off on both axes, about 163 in all, so the value is cut to length 1,
    // about -0.71 on each axis.
    EXPECT_NEAR(glm::length(stick.value()), 1.0F, 1e-4F);
}

TEST_F(TouchKitTest, KeysAndGamepadDriveTheStickWhenNoFingerDoes) {
    kits::Joystick& stick = joystick();
    stick.deadZone = 0.2F;
    frames(1);
    input().injectKey("W", true);
    input().injectKey("D", true);
    frames(1);
    // Two keys together make (1, 1), cut to length 1 so that a diagonal push is no stronger than a
    // straight one.
    EXPECT_NEAR(stick.value().x, 0.70710678F, 1e-4F);
    EXPECT_NEAR(stick.value().y, 0.70710678F, 1e-4F);
    input().injectKey("W", false);
    input().injectKey("D", false);
    input().injectGamepadAxis("lefty", -0.6F);  // pushed away from the player
    frames(1);
    // The axis is negative when pushed away, so its sign is turned, and the dead zone applies as
    // for a finger: (0.6 - 0.2) / 0.8.
    EXPECT_NEAR(stick.value().x, 0.0F, 1e-4F);
    EXPECT_NEAR(stick.value().y, 0.5F, 1e-4F);
    // A finger takes precedence.
    holdStick(1, {1.0F, 0.0F});
    frames(2);
    // The gamepad axis is still at -0.6 here, so the finger wins over a live input.
    EXPECT_NEAR(stick.value().x, 1.0F, 1e-4F);
}

TEST_F(TouchKitTest, TouchControlsHideWhileAGamepadIsInUse) {
    canvas().add<kits::TouchControls>();
    kits::ControlButton& jump = button("Jump", 1600, 800, "Space");
    jump.padButton = "a";
    auto& ui = *scene().system<engine::UiSystem>();
    frames(2);
    EXPECT_TRUE(canvas().get<engine::Canvas>().enabled());

    input().injectGamepadButton("a", true);
    frames(1);
    EXPECT_TRUE(jump.pressed());  // the hidden control still answers the gamepad
    frames(1);
    EXPECT_FALSE(canvas().get<engine::Canvas>().enabled());
    EXPECT_FALSE(ui.rectOf(jump.object()));  // not drawn, not hit

    input().injectGamepadButton("a", false);
    // A touch away from the button is enough to bring the controls back.
    input().injectTouch(1, TouchPhase::Began, Vec2{100, 100});
    frames(2);
    EXPECT_TRUE(canvas().get<engine::Canvas>().enabled());
    EXPECT_TRUE(ui.rectOf(jump.object()));
}

class DragPadTest : public KitsTest {
  protected:
    DragPadTest() : pad(box("Pad", 960, 0, 960, 1080).add<kits::TouchPad>()) {}

    // `n` move events of touch `id`, one per frame.
    void moves(int id, int n) {
        for (int i = 0; i < n; ++i) {
            x += 3.0F;
            input().injectTouch(id, TouchPhase::Moved, Vec2{x, 500});
            frames(1);
        }
    }
    void begin(int id) {
        input().injectTouch(id, TouchPhase::Began, Vec2{x, 500});
        frames(1);
    }
    void end(int id) {
        input().injectTouch(id, TouchPhase::Ended, Vec2{x, 500});
        frames(1);
    }

    kits::TouchPad& pad;
    // Shared by all touches, so a new finger starts where the last one stopped. After 81 moves it
    // is at 1243, still inside the pad.
    float x = 1000.0F;
};

TEST_F(DragPadTest, EightyOneHeldMovesAcrossTouchesCompleteTheCameraStep) {
    frames(1);
    store().set("tutorialTouchCounter", 0);
    begin(1);
    moves(1, 30);
    end(1);
    begin(2);
    moves(2, 30);
    end(2);
    begin(3);
    moves(3, 20);
    // The count carries over lifted fingers: 30 + 30 + 20 leaves it one short.
    EXPECT_EQ(pad.counter, 80);
    EXPECT_EQ(store().get("tutorialTouchCounter"), 0);
    moves(3, 1);
    EXPECT_EQ(store().get("tutorialTouchCounter"), 3);
    EXPECT_EQ(pad.counter, 0);
    EXPECT_EQ(capture.count("move"), 81);
}

TEST_F(DragPadTest, MovesOfATouchThePadDoesNotHoldAreLoggedButNotCounted) {
    frames(1);
    begin(1);
    moves(1, 2);
    const float finger1At = x;
    begin(2);  // a second finger on the pad: delivered, not held
    moves(2, 5);
    EXPECT_EQ(pad.counter, 2);
    EXPECT_EQ(capture.count("move"), 7);
    // Only the held finger turns the camera.
    input().injectTouch(1, TouchPhase::Moved, Vec2{x - 40, 500});
    frames(1);
    // The second finger has taken x to 1021, so the first moves from its own last place, 1006, to
    // 981: a delta of -25.
    EXPECT_NEAR(pad.dragDelta().x, (x - 40) - finger1At, 1e-3F);
    EXPECT_EQ(pad.counter, 3);
}
