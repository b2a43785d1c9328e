/*
 * Builds SDL events by hand, feeds them to an engine::Input and checks the touches, keys, focus
 * and screen size it reports. The helpers start from a zeroed event and fill in just the fields a
 * test needs, so the tests open no SDL window. Events wait in a queue: feedSdlEvent adds them and
 * applyFrame turns them into the state that the getters return, so a check of new state has to
 * follow an applyFrame. Each test makes its own Input, whose starting size scales finger positions
 * until a resize replaces it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"

using engine::TouchPhase;
using engine::Vec2;

namespace {

// `which` names the mouse: 0 stands for a real one here, while SDL_TOUCH_MOUSEID marks a press
// that SDL made from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, so Input has to multiply them
// by the screen size.
SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The scancode is set but not the keycode, so key names have to come from the physical key. A
// non-zero repeat marks auto-repeat.
SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    return e;
}

TEST(SdlInput, MouseIsTouchZeroAndSynthesisedEventsAreDropped) {
    engine::Input input(1000, 500);
    input.feedSdlEvent(mouseMotion(1, 1));  // no button: not a touch
    input.feedSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    // What SDL makes from the same gesture on a touch screen must not arrive twice.
    input.feedSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
    // Lands on the same point as the mouse press: 0.01 * 1000 = 10 and 0.04 * 500 = 20. The device
    // id is what tells that it came from the mouse.
    input.feedSdlEvent(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.01F, 0.04F));
    input.applyFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, Vec2(10, 20));

    // The button is still down, so this motion moves the touch, unlike the first one above.
    input.feedSdlEvent(mouseMotion(30, 40));
    input.applyFrame();
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0)->position, Vec2(30, 40));
    input.feedSdlEvent(mouseButton(SDL_MOUSEBUTTONUP, 31, 41));
    input.applyFrame();
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Ended);
    // An ended touch is reported for one frame; the next frame removes it, even with no new
    // events.
    input.applyFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(SdlInput, FingersGetSmallIdsAndPixelPositions) {
    engine::Input input(1000, 500);
    // Fingers are numbered from 1 because 0 is the mouse. This one lands at 0.5 * 1000 = 500, 0.25
    // * 500 = 125.
    input.feedSdlEvent(finger(SDL_FINGERDOWN, 7, 123456789, 0.5F, 0.25F));
    input.feedSdlEvent(finger(SDL_FINGERDOWN, 7, 42, 0.1F, 0.1F));
    input.applyFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(1)->position, Vec2(500, 125));
    EXPECT_NE(input.touch(2), nullptr);
    input.feedSdlEvent(finger(SDL_FINGERUP, 7, 123456789, 0.5F, 0.5F));
    input.applyFrame();
    EXPECT_EQ(input.touch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.touch(1)->position, Vec2(500, 250));
    // A freed id is given to the next finger.
    input.feedSdlEvent(finger(SDL_FINGERDOWN, 7, 99, 0.0F, 0.0F));
    // Finger 42 still holds id 2, so the new finger gets 1.
    input.applyFrame();
    EXPECT_EQ(input.touch(1)->phase, TouchPhase::Began);
}

TEST(SdlInput, KeysByScancodeNameAndTheBackButtonIsEscape) {
    engine::Input input(1000, 500);
    input.feedSdlEvent(key(SDL_KEYDOWN, SDL_SCANCODE_W));
    input.feedSdlEvent(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    input.feedSdlEvent(key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    input.applyFrame();
    EXPECT_TRUE(input.keyPressed("W"));
    EXPECT_TRUE(input.keyPressed("Space"));
    EXPECT_TRUE(input.keyPressed("F11"));
    EXPECT_FALSE(input.backPressed());
    input.feedSdlEvent(key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    input.feedSdlEvent(key(SDL_KEYUP, SDL_SCANCODE_W));
    // Comes after the release in the same frame: taken as a new press, it would leave W held and
    // fail the last check.
    input.feedSdlEvent(key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // repeat: ignored
    input.applyFrame();
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.keyReleased("W"));
    EXPECT_FALSE(input.keyHeld("W"));
}

TEST(SdlInput, WindowResizeSetsTheScreenSize) {
    engine::Input input(1000, 500);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 480;
    input.feedSdlEvent(e);
    // Fingers after the resize are scaled to the new size at once.
    input.feedSdlEvent(finger(SDL_FINGERDOWN, 1, 1, 0.5F, 0.5F));
    // 0.5 * 640 = 320 and 0.5 * 480 = 240; the old size would give (500, 250).
    input.applyFrame();
    EXPECT_EQ(input.screenWidth(), 640);
    EXPECT_EQ(input.screenHeight(), 480);
    EXPECT_EQ(input.touch(1)->position, Vec2(320, 240));
}

SDL_Event windowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

TEST(SdlInput, FocusComesThroughTheQueue) {
    engine::Input input(1000, 500);
    input.feedSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Makes the touch exist first, so that the focus loss has a drag to cancel.
    input.applyFrame();
    input.feedSdlEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(input.focused()) << "nothing applies before the next frame";
    input.applyFrame();
    EXPECT_FALSE(input.focused());
    EXPECT_EQ(input.touch(0)->phase, TouchPhase::Cancelled) << "the drag is over";
    input.feedSdlEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    input.applyFrame();
    EXPECT_TRUE(input.focused());
    // Minimising and restoring change the focus by themselves, with no focus event sent.
    input.feedSdlEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    input.applyFrame();
    EXPECT_FALSE(input.focused());
    input.feedSdlEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    input.applyFrame();
    EXPECT_TRUE(input.focused());
}

// Mouse events measure the window in points; the UI is drawn, and touches are reported, in
// the window's pixels, which a high-DPI screen has more of.
struct DensityCase {
    const char* name;
    // Size of the window in points. The pixel size divided by it, axis by axis, is the density.
    Vec2 points;
    int pixelWidth, pixelHeight;
    Vec2 mouse;          // points
    Vec2 mouseInPixels;  // where the touch lands
};

TEST(SdlInput, WindowSizeInPointsAndPixelsScalesTheMouseToPixels) {
    const DensityCase cases[] = {
        {"plain", {1280, 720}, 1280, 720, {640, 360}, {640, 360}},
        {"double density", {640, 360}, 1280, 720, {100, 50}, {200, 100}},
        {"one and a half", {1280, 720}, 1920, 1080, {400, 200}, {600, 300}},
    };
    for (const DensityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a size that differs from the first two cases, so they pass only if
        // setWindowSize replaces it.
        engine::Input input(1920, 1080);
        input.setWindowSize(c.points, c.pixelWidth, c.pixelHeight);
        input.feedSdlEvent(mouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.mouse.x),
                                       static_cast<int>(c.mouse.y)));
        input.feedSdlEvent(finger(SDL_FINGERDOWN, 7, 1, 0.5F, 0.25F));
        input.applyFrame();
        EXPECT_EQ(input.screenWidth(), c.pixelWidth);
        EXPECT_EQ(input.screenHeight(), c.pixelHeight);
        ASSERT_NE(input.touch(0), nullptr);
        EXPECT_EQ(input.touch(0)->position, c.mouseInPixels);
        ASSERT_NE(input.touch(1), nullptr);
        EXPECT_EQ(input.touch(1)->position,
                  Vec2(0.5F * static_cast<float>(c.pixelWidth), 0.25F * c.pixelHeight))
            << "fingers are fractions of the window's pixels";
        // Ten points need not be ten pixels: at double density 10 * 1280 / 640 = 20, so x goes
        // from 200 to 220.
        input.feedSdlEvent(
            mouseMotion(static_cast<int>(c.mouse.x) + 10, static_cast<int>(c.mouse.y)));
        input.applyFrame();
        EXPECT_EQ(input.touch(0)->position.x,
                  c.mouseInPixels.x + 10.0F * static_cast<float>(c.pixelWidth) / c.points.x);

        // A resize whose window cannot be asked keeps the density it had.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        // At double density 640 x 360 points become 320 x 180, which must give 640 x 360 pixels.
        e.window.data1 = static_cast<int>(c.points.x / 2);
        e.window.data2 = static_cast<int>(c.points.y / 2);
        input.feedSdlEvent(e);
        input.applyFrame();
        EXPECT_EQ(input.screenWidth(), c.pixelWidth / 2);
        EXPECT_EQ(input.screenHeight(), c.pixelHeight / 2);
    }
}

}  // namespace
