#pragma once
// This frame's input: touches with ids and phases, the primary pointer, keys by name, the
// gamepad, the screen size and the window's focus. Everything arrives through one queue (the
// window's SDL events, the headless runner, bots, tests and replays alike) and is applied at the
// Input stage of the next frame, in order; an observer sees each event as it is applied.
//
// A frame shows at most one change per touch and per key, so no phase is ever hidden: when a
// queued event would change a touch or key that already changed this frame (a touch that began
// and ended between two frames, a key tapped between two frames), that event and every event
// after it wait for the next frame. A touch injected as began then ended therefore reads
// "began" in one frame and "ended" in the next. Consecutive moves of one touch merge into one
// "moved" with the summed delta.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/input/touch.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

// The back key (Android's back button arrives under this name too).
inline constexpr std::string_view kBackKey = "Escape";

class Input {
  public:
    Input(int screenWidth, int screenHeight);

    // Injection ---------------------------------------------------------------------------
    void injectTouch(int id, TouchPhase phase, Vec2 screenPosition);
    // Key names are SDL's scancode names: "Escape", "Space", "W", "F11", "Left Shift", ...
    void injectKey(std::string_view name, bool down);
    // Screen pixels, as the UI is drawn and touches are reported.
    void setScreenSize(int width, int height);
    // A window's size in points (what its mouse events measure) and in pixels (what is drawn,
    // larger on high-DPI screens): the screen size becomes the pixel size, and mouse positions
    // from then on are scaled from points to pixels. Only a change is queued.
    void setWindowSize(Vec2 points, int pixelWidth, int pixelHeight);
    // Takes `window`'s sizes as they are now. The window calls this once it is open and every
    // frame; the window's own size events are read the same way as they arrive.
    void readWindowSize(SDL_Window* window);
    // Gamepad (SDL game controller names): buttons "a", "b", "x", "y", "start", "dpup", ...;
    // axes "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger", each -1..1 with
    // y growing downwards as SDL reports it. Buttons behave like keys named "Pad <button>".
    void injectGamepadButton(std::string_view button, bool down);
    void injectGamepadAxis(std::string_view axis, float value);
    void injectGamepadConnected(bool connected);
    // Any event, as the inject functions above make them (a replay hands back recorded ones).
    void inject(InputEvent event);
    // Mouse (left button) as touch 0, fingers as touches 1, 2, ... in pixels, keys by scancode
    // name, window resizes (read from the window itself, so pixels and points both are known).
    // SDL's mouse events made from touches, and touches made from the mouse, are dropped so nothing
    // arrives twice.
    void feedSdlEvent(const SDL_Event& event);
    size_t queuedEvents() const { return queue_.size(); }

    // Applies the queue for a new frame (the input system calls this once per frame).
    void applyFrame();
    // Called with every event as the frame applies it (a recorder); one observer, null for none.
    void setAppliedObserver(std::function<void(const InputEvent&)> observer) {
        appliedObserver_ = std::move(observer);
    }

    // This frame ---------------------------------------------------------------------------
    // Every touch down this frame, plus those that ended or were cancelled this frame, in the
    // order they began.
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int id) const;
    int touchCount() const { return static_cast<int>(touches_.size()); }

    // The primary pointer: the touch that began while no other was down (the mouse on desktop);
    // when it lifts, the oldest remaining touch takes over from the next frame.
    const Touch* primary() const { return touch(primaryId_); }
    bool pointerPressed() const { return primaryPressed_; }
    bool pointerReleased() const { return primaryReleased_; }
    bool pointerHeld() const;
    Vec2 pointerPosition() const;

    // Key names compare without regard to ASCII case.
    bool keyHeld(std::string_view name) const;
    bool keyPressed(std::string_view name) const;
    bool keyReleased(std::string_view name) const;
    bool backPressed() const { return keyPressed(kBackKey); }

    // Gamepad ------------------------------------------------------------------------------
    float gamepadAxis(std::string_view axis) const;
    bool gamepadButtonHeld(std::string_view button) const;
    bool gamepadButtonPressed(std::string_view button) const;
    bool gamepadConnected() const { return padConnected_; }
    // The player is using a gamepad: a pad button or a pushed stick came after the last touch
    // or key press (and the pad is still there). The touch controls hide meanwhile.
    bool gamepadInUse() const { return padInUse_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // False while the window is in the background (unfocused or minimised).
    bool focused() const { return focused_; }

  private:
    using Event = InputEvent;

    // False when the event must wait for the next frame.
    bool apply(const Event& event);
    bool applyTouch(const Event& event);
    bool applyKey(const Event& event);
    Touch* findTouch(int id);
    int fingerSlot(std::int64_t device, std::int64_t finger, bool allocate);
    void injectFocus(bool focused);

    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    std::vector<int> changedTouches_;
    std::vector<std::string> held_;
    std::vector<std::string> pressed_;
    std::vector<std::string> released_;
    std::vector<std::string> changedKeys_;
    std::map<std::string, float, std::less<>> axes_;
    bool padConnected_ = false;
    bool padInUse_ = false;
    int primaryId_ = -1;
    bool primaryPressed_ = false;
    bool primaryReleased_ = false;
    int screenWidth_;
    int screenHeight_;
    bool focused_ = true;
    std::function<void(const InputEvent&)> appliedObserver_;

    // SDL bookkeeping, on the feeding side of the queue.
    int latestWidth_;
    int latestHeight_;
    Vec2 pixelsPerPoint_{1.0F};
    bool mouseDown_ = false;
    Vec2 mousePosition_{0.0F};
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
};

}  // namespace engine
