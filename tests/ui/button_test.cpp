/*
 * Drives buttons with injected touches and checks which operation reaches the fixture's receiver.
 * A touch is queued, the next frames hit-test it and give it to the control it began on, and
 * lifting over that control calls the operation with its argument converted from text. Injecting
 * alone does nothing, so the tests run frames before they look at the receiver's calls or the
 * captured log. The same path is used to check covering, hidden and switched-off buttons, bad
 * arguments and targets, and controls that claim touches themselves.
 */
#include "tests/ui/ui_fixture.h"

using engine::TouchPhase;
using engine::Vec2;
using Calls = std::vector<std::string>;

namespace {

using uitest::UiFixture;

// The operation and argument text given to the button, and the line the receiver is expected to
// record for the call.
struct ArgumentCase {
    const char* op;
    const char* argument;
    const char* call;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) {
    *os << c.op << "(" << c.argument << ")";
}

class ButtonArguments : public UiFixture, public ::testing::WithParamInterface<ArgumentCase> {};

// Both phases are queued before the first frame, but the lift is only acted on in the second one.
// The first frame therefore has to leave the receiver without a call.
TEST_P(ButtonArguments, InjectedTapCallsTheOperationWithItsArgumentOnRelease) {
    auto& intro = scene().createObject("Intro", canvasObject);
    intro.setActive(false);  // object arguments find inactive objects too, by path
    button("Play", 100, 100, 200, 80, GetParam().op, GetParam().argument);
    input().injectTouch(1, TouchPhase::Began, {150, 120});
    input().injectTouch(1, TouchPhase::Ended, {150, 120});
    frames(1);
    EXPECT_TRUE(receiver->calls.empty()) << "a button presses when the finger lifts";
    frames(1);
    EXPECT_EQ(receiver->calls, Calls{GetParam().call});
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}

// An operation without a parameter ignores the text, a flag takes "0" as well as words, and a
// number may be negative. An object is named by path, so "Canvas/Intro" arrives as the object
// Intro, while Name gets its text unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonArguments,
                         ::testing::Values(ArgumentCase{"Ping", "", "Ping"},
                                           ArgumentCase{"Ping", "ignored", "Ping"},
                                           ArgumentCase{"Take", "3", "Take 3"},
                                           ArgumentCase{"Take", "-12", "Take -12"},
                                           ArgumentCase{"Scale", "0.5", "Scale 0.500000"},
                                           ArgumentCase{"Flag", "true", "Flag true"},
                                           ArgumentCase{"Flag", "0", "Flag false"},
                                           ArgumentCase{"Name", "Intro", "Name Intro"},
                                           ArgumentCase{"Show", "Canvas/Intro", "Show Intro"}));

// The text is converted before the call, so a failed conversion means the operation is not run at
// all, not even with a default value.
TEST_F(UiFixture, BadArgumentIsOneErrorLineAndNoCall) {
    button("Play", 100, 100, 200, 80, "Take", "three");
    tap({150, 120});
    frames(2);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_TRUE(capture.contains("Canvas/Play Button.press: argument \"three\" is not an integer"));
}

// Two ways to miss: an operation the target does not have, then no target at all. The error count
// is cumulative, so the second tap brings it from 1 to 2, which also shows that input still works
// after the first error.
TEST_F(UiFixture, ButtonWithoutTargetScriptLogsAndTheFrameGoesOn) {
    auto& b = button("Play", 100, 100, 200, 80, "NoSuchOp");
    tap({150, 120});
    frames(2);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 1);
    b.get<engine::Button>().target = engine::ObjectRef{};
    tap({150, 120});
    frames(2);
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 2);
}

// Back covers 100 to 300 and Front 150 to 350 on both axes, so (200, 200) lies in both and only
// the later sibling may answer.
TEST_F(UiFixture, LaterSiblingCoversEarlierOne) {
    button("Back", 100, 100, 200, 200, "Take", "1");
    auto& front = button("Front", 150, 150, 200, 200, "Take", "2");
    tap({200, 200});  // inside both
    frames(2);
    EXPECT_EQ(receiver->calls, Calls{"Take 2"});
    // With the front one hidden, the one behind is hit.
    front.setActive(false);
    tap({200, 200});
    frames(2);
    EXPECT_EQ(receiver->calls, (Calls{"Take 2", "Take 1"}));
}

// Both buttons fill the same square on different canvases; the canvas with order 5 wins over the
// one with order 1. The orders are set directly on the components, one of them after the buttons
// were placed.
TEST_F(UiFixture, HigherCanvasSortOrderIsOnTopWhateverTheSceneOrder) {
    button("Hud", 0, 0, 400, 400, "Take", "1");
    auto& overlay = scene().createObject("Overlay");
    overlay.add<engine::Canvas>().sortOrder = 5;
    button("Dialog", 0, 0, 400, 400, "Take", "2", &overlay);
    canvasObject->get<engine::Canvas>().sortOrder = 1;
    tap({10, 10});
    frames(2);
    EXPECT_EQ(receiver->calls, Calls{"Take 2"});
}

// Each obstacle is lifted before the next is set, so every tap tests one reason alone. The last
// tap, with all of them lifted, shows that the earlier silence came from the obstacles and not
// from a broken button.
TEST_F(UiFixture, InactiveOrDisabledOrNonInteractableButtonIsNotPressed) {
    auto& b = button("Play", 100, 100, 200, 80);
    auto& parent = *canvasObject;
    parent.setActive(false);
    tap({150, 120});
    frames(2);
    parent.setActive(true);
    b.get<engine::Button>().setEnabled(false);
    tap({150, 120});
    frames(2);
    b.get<engine::Button>().setEnabled(true);
    b.get<engine::Button>().interactable = false;
    tap({150, 120});
    frames(2);
    EXPECT_TRUE(receiver->calls.empty());
    b.get<engine::Button>().interactable = true;
    tap({150, 120});
    frames(2);
    EXPECT_EQ(receiver->calls, Calls{"Ping"});
}

// An image needs no button to stop a touch: the hit test returns the panel itself, and the button
// behind is not tried.
TEST_F(UiFixture, PanelImageBlocksTheButtonsBehindIt) {
    button("Hit", 100, 100, 200, 80);
    auto& panel = box("PausePanel", 0, 0, 1920, 1080);
    panel.add<engine::Image>();
    tap({150, 120});
    frames(2);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_EQ(ui().hitTest({150, 120}), &panel);
    // An image that lets touches through does not cover.
    panel.get<engine::Image>().setBlocksTouches(false);
    tap({150, 120});
    frames(2);
    EXPECT_EQ(receiver->calls, Calls{"Ping"});
}

// The button under the first contact owns the touch until it ends, wherever the finger goes. A
// press needs the lift to happen over that same owner.
TEST_F(UiFixture, TouchBelongsToTheButtonItBeganOn) {
    auto& a = button("A", 0, 0, 100, 100, "Take", "1");
    button("B", 500, 0, 100, 100, "Take", "2");
    input().injectTouch(1, TouchPhase::Began, {50, 50});
    frames(1);
    EXPECT_EQ(ui().touchOwner(1), a.find<engine::Button>());
    input().injectTouch(1, TouchPhase::Moved, {550, 50});
    frames(1);
    input().injectTouch(1, TouchPhase::Ended, {550, 50});
    frames(2);
    EXPECT_TRUE(receiver->calls.empty()) << "lifting on B presses neither A nor B";
    EXPECT_EQ(ui().touchOwner(1), nullptr);

    // Leaving and coming back before lifting still presses.
    input().injectTouch(2, TouchPhase::Began, {50, 50});
    // Four phases of one finger are queued together, hence the four frames below.
    input().injectTouch(2, TouchPhase::Moved, {550, 50});
    input().injectTouch(2, TouchPhase::Moved, {60, 60});
    input().injectTouch(2, TouchPhase::Ended, {60, 60});
    frames(4);
    EXPECT_EQ(receiver->calls, Calls{"Take 1"});
}

// The button is visible again when the finger lifts over it, but the frame spent hidden has
// already ended its hold.
TEST_F(UiFixture, ButtonHiddenWhileHeldDoesNotPress) {
    auto& a = button("A", 0, 0, 100, 100);
    input().injectTouch(1, TouchPhase::Began, {50, 50});
    frames(1);
    a.setActive(false);
    frames(1);
    a.setActive(true);
    input().injectTouch(1, TouchPhase::Ended, {50, 50});
    frames(2);
    EXPECT_TRUE(receiver->calls.empty());
}

// The result of pressButton only says that a press could be sent to the button's rectangle, not
// that the button answered. Under the cover it still returns true while the receiver's count stays
// at 1.
TEST_F(UiFixture, PressButtonGoesThroughHitTesting) {
    auto& play = button("Play", 100, 100, 200, 80);
    ASSERT_TRUE(engine::pressButton(engine, play));
    frames(1);
    EXPECT_TRUE(receiver->calls.empty());
    frames(1);
    EXPECT_EQ(receiver->calls, Calls{"Ping"}) << "a press takes effect within two frames";

    auto& cover = box("Cover", 0, 0, 400, 400);
    cover.add<engine::Image>();
    ASSERT_TRUE(engine::pressButton(engine, play));
    frames(2);
    EXPECT_EQ(receiver->calls.size(), 1U) << "a covered button is not pressed";

    cover.setActive(false);
    play.setActive(false);
    EXPECT_FALSE(engine::pressButton(engine, play)) << "a hidden button has no rectangle";
    EXPECT_FALSE(engine::pressButton(engine, *targetObject)) << "not a button";
}

// A kit-style control that claims the touches that begin on it.
class Pad : public engine::Component, public engine::TouchReceiver {
  public:
    // What the pad was told, in order, as short text lines.
    std::vector<std::string> seen;
    // Returning true claims the touch, so its later phases come here even outside the rectangle.
    bool touchBegan(const engine::Touch& t, const engine::ScreenRect&) override {
        seen.push_back("began " + std::to_string(t.id));
        return true;
    }
    void touchMoved(const engine::Touch& t, const engine::ScreenRect&) override {
        seen.push_back("moved " + std::to_string(static_cast<int>(t.position.x)));
    }
    // The flag tells a lifted finger from a touch taken away, for example when the pad is hidden.
    void touchEnded(const engine::Touch&, const engine::ScreenRect&, bool cancelled) override {
        seen.push_back(cancelled ? "cancelled" : "ended");
    }
};

// The pad covers the left half of the screen. Touch 3 starts on it and stays its own at x 1500;
// touch 4 starts on the empty right half and belongs to nobody.
TEST_F(UiFixture, ComponentsCanClaimTouchesThatBeginOnThem) {
    engine.types().add<Pad>("Pad");
    auto& padObject = box("Pad", 0, 0, 960, 1080);
    auto& pad = padObject.add<Pad>();
    input().injectTouch(3, TouchPhase::Began, {100, 100});
    input().injectTouch(3, TouchPhase::Moved, {1500, 100});  // outside: still the pad's
    input().injectTouch(4, TouchPhase::Began, {1500, 500});  // on no UI at all
    frames(2);
    EXPECT_EQ(ui().touchOwner(3), &pad);
    EXPECT_TRUE(ui().touchBeganOnUi(3));
    EXPECT_EQ(ui().touchOwner(4), nullptr);
    EXPECT_FALSE(ui().touchBeganOnUi(4));
    // Hiding the owner cancels its touch in the next frame, with no lift injected, and the touch
    // is then free of an owner.
    padObject.setActive(false);
    frames(1);
    EXPECT_EQ(pad.seen, (std::vector<std::string>{"began 3", "moved 1500", "cancelled"}));
    EXPECT_EQ(ui().touchOwner(3), nullptr);
}

}  // namespace

namespace {

// A click on an object with several buttons reaches each of them, in order; one of them may
// name its target by class (a service that outlives the scene the button was placed in).
TEST_F(UiFixture, EveryButtonOfTheObjectAnswersOneClick) {
    // Both routes lead to the same service: the first button points at the object, the second
    // finds it by class name. The order of the recorded calls is the order in which the buttons
    // were added.
    auto& other = scene().createObject("Service");
    auto& service = other.add<uitest::Receiver>();
    auto& o = button("Route", 100, 100, 200, 80, "Take", "1");
    auto& second = o.add<engine::Button>();
    second.targetClass = "Receiver";
    second.operation = "Take";
    second.argument = "2";
    // The first live Receiver in scene order is the fixture's own target; make the service
    // the only one.
    targetObject->setActive(false);
    auto& first = o.get<engine::Button>();
    first.target = &other;
    tap({150, 120});
    frames(2);
    EXPECT_EQ(service.calls, (Calls{"Take 1", "Take 2"}));
    EXPECT_EQ(capture.countLevel(engine::LogLevel::Error), 0);
}

// The helper has already given the button a working target. A class name that finds nothing is
// still an error and does not fall back to that target.
TEST_F(UiFixture, ButtonAimedAtAMissingServiceIsOneErrorLine) {
    auto& b = button("Route", 100, 100, 200, 80);
    b.get<engine::Button>().targetClass = "NoSuchService";
    tap({150, 120});
    frames(2);
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_TRUE(capture.contains("Canvas/Route Button.press: no live NoSuchService in the scene"));
}

}  // namespace
