/*
 * Queues input events and turns them, frame by frame, into state that can be queried. The inject
 * functions build an event and pass it to inject, which limits sizes and axis values and appends
 * it. applyFrame clears what lasted one frame, then hands events to apply until one returns false
 * and stays at the front. That answer comes from changedTouches_ and changedKeys_, the ids and
 * names already changed this frame. The queries read what applyFrame left, so they hold still
 * between two calls of it.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// Indexed by the value of TouchPhase, so the order here must match the enum's; touchPhaseName and
// parseTouchPhase both rely on it.
constexpr std::array<std::string_view, 5> kPhaseNames{"began", "moved", "stationary", "ended",
                                                      "cancelled"};

bool sameName(std::string_view a, std::string_view b) {
    // The size check keeps std::equal from reading past the end of b. The casts are needed because
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // signed.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool containsName(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return sameName(n, name); });
}

void eraseName(std::vector<std::string>& names, std::string_view name) {
    std::erase_if(names, [&](const std::string& n) { return sameName(n, name); });
}

}  // namespace

std::string_view touchPhaseName(TouchPhase phase) {
    return kPhaseNames.at(static_cast<size_t>(phase));
}

std::optional<TouchPhase> parseTouchPhase(std::string_view name) {
    for (size_t i = 0; i < kPhaseNames.size(); ++i) {
        if (sameName(kPhaseNames[i], name)) return static_cast<TouchPhase>(i);
    }
    return std::nullopt;
}

Input::Input(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      latestWidth_(screenWidth),
      latestHeight_(screenHeight) {}

void Input::injectTouch(int id, TouchPhase phase, Vec2 screenPosition) {
    Event e;
    e.kind = Event::Kind::Touch;
    e.id = id;
    e.phase = phase;
    e.position = screenPosition;
    inject(std::move(e));
}

void Input::injectKey(std::string_view name, bool down) {
    Event e;
    e.kind = Event::Kind::Key;
    e.name = std::string(name);
    e.down = down;
    inject(std::move(e));
}

void Input::setScreenSize(int width, int height) {
    Event e;
    e.kind = Event::Kind::Screen;
    e.width = width;
    e.height = height;
    inject(std::move(e));
}

void Input::setWindowSize(Vec2 points, int pixelWidth, int pixelHeight) {
    const int width = std::max(1, pixelWidth);
    const int height = std::max(1, pixelHeight);
    // A window of 800x600 points drawn at 1600x1200 pixels gives a scale of 2 on both axes, so a
    // mouse at 100, 50 becomes 200, 100. Points are raised to at least 1 to avoid dividing by
    // zero.
    pixelsPerPoint_ =
        Vec2{static_cast<float>(width), static_cast<float>(height)} / glm::max(points, Vec2{1.0F});
    // Compared with the last size injected, not with screenWidth_, which lags until the queue is
    // applied; otherwise repeated calls before the next frame would queue the same size again.
    if (width != latestWidth_ || height != latestHeight_) setScreenSize(width, height);
}

namespace {
// A stick pushed this far counts as the player picking the gamepad up.
constexpr float kStickInUse = 0.3F;
// The prefix keeps the pad's "a" apart from the keyboard's "A", which sameName would treat as
// equal, and lets a disconnect pick the pad's keys out of held_.
std::string padKey(std::string_view button) {
    return "Pad " + std::string(button);
}
}  // namespace

void Input::injectGamepadButton(std::string_view button, bool down) {
    Event e;
    e.kind = Event::Kind::Key;
    e.name = padKey(button);
    e.down = down;
    e.fromPad = true;
    inject(std::move(e));
}

void Input::injectGamepadAxis(std::string_view axis, float value) {
    Event e;
    e.kind = Event::Kind::Axis;
    e.name = std::string(axis);
    e.value = value;
    inject(std::move(e));
}

void Input::injectGamepadConnected(bool connected) {
    Event e;
    e.kind = Event::Kind::PadConnection;
    e.down = connected;
    inject(std::move(e));
}

void Input::injectFocus(bool focused) {
    Event e;
    e.kind = Event::Kind::Focus;
    e.down = focused;
    inject(std::move(e));
}

void Input::inject(InputEvent event) {
    if (event.kind == Event::Kind::Screen) {
        event.width = std::max(1, event.width);
        event.height = std::max(1, event.height);
        // Set as the event is queued, so fingers fed after it are placed by the new size before
        // screenWidth_ follows in apply.
        latestWidth_ = event.width;
        latestHeight_ = event.height;
    } else if (event.kind == Event::Kind::Axis) {
        event.value = std::clamp(event.value, -1.0F, 1.0F);
    }
    queue_.push_back(std::move(event));
}

float Input::gamepadAxis(std::string_view axis) const {
    auto it = axes_.find(axis);
    return it == axes_.end() ? 0.0F : it->second;
}

bool Input::gamepadButtonHeld(std::string_view button) const {
    // Asked every frame for every pad-mapped control: no key down, no name to build.
    return !held_.empty() && keyHeld(padKey(button));
}

bool Input::gamepadButtonPressed(std::string_view button) const {
    return !pressed_.empty() && keyPressed(padKey(button));
}

void Input::applyFrame() {
    // Last frame's finished touches go; the rest hold still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.finished(); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2{0.0F};
    }
    // touches_ keeps the order in which touches began, so the front is the oldest. The takeover
    // leaves primaryPressed_ false and does not read as a new press.
    if (!findTouch(primaryId_)) primaryId_ = touches_.empty() ? -1 : touches_.front().id;
    primaryPressed_ = false;
    primaryReleased_ = false;
    pressed_.clear();
    released_.clear();
    changedTouches_.clear();
    changedKeys_.clear();

    // The changed lists were just emptied, so an event left waiting at the front always goes
    // through now and the queue cannot stall. Events accepted without effect, such as a key
    // repeat, reach the observer too.
    while (!queue_.empty() && apply(queue_.front())) {
        if (appliedObserver_) appliedObserver_(queue_.front());
        queue_.pop_front();
    }
}

bool Input::apply(const Event& event) {
    switch (event.kind) {
        case Event::Kind::Touch:
            return applyTouch(event);
        case Event::Kind::Key:
            return applyKey(event);
        case Event::Kind::Screen:
            screenWidth_ = event.width;
            screenHeight_ = event.height;
            return true;
        case Event::Kind::Focus:
            focused_ = event.down;
            return true;
        case Event::Kind::Axis:
            axes_[event.name] = event.value;
            padConnected_ = true;
            if (std::abs(event.value) > kStickInUse) {
                padInUse_ = true;
                keysInUse_ = false;
            }
            return true;
        case Event::Kind::PadConnection:
            padConnected_ = event.down;
            if (!event.down) {
                padInUse_ = false;
                axes_.clear();
                // Names are copied first because eraseName alters held_, which the loop below must
                // not be walking at the time. Each also goes to released_, so keyReleased reports
                // buttons let go by the disconnect.
                std::vector<std::string> padHeld;
                for (const std::string& k : held_) {
                    if (k.starts_with("Pad ")) padHeld.push_back(k);
                }
                for (const std::string& k : padHeld) {
                    eraseName(held_, k);
                    released_.push_back(k);
                }
            }
            return true;
    }
    return true;
}

bool Input::applyTouch(const Event& event) {
    Touch* t = findTouch(event.id);
    if (event.phase == TouchPhase::Stationary) return true;
    const bool changed = std::find(changedTouches_.begin(), changedTouches_.end(), event.id) !=
                         changedTouches_.end();
    if (changed) {
        // Moves merge into a move; anything else would hide a phase, so it waits.
        if (event.phase == TouchPhase::Moved && t && t->phase == TouchPhase::Moved) {
            // A touch at 10, 10 that moves to 15, 10 and then 18, 12 in one frame ends with delta
            // 5, 0 plus 3, 2, which is 8, 2. The delta must be taken before the position is
            // overwritten.
            t->delta += event.position - t->position;
            t->position = event.position;
            return true;
        }
        // A mouse button released and pressed again between two frames comes here: the new "began"
        // waits until applyFrame has removed the finished touch 0, then starts a fresh one.
        return false;
    }

    switch (event.phase) {
        case TouchPhase::Began:
            if (t) {
                // A second "began" for a finger that is down reads as a move.
                t->delta = event.position - t->position;
                t->position = event.position;
                t->phase = TouchPhase::Moved;
                break;
            }
            touches_.push_back(
                Touch{event.id, TouchPhase::Began, event.position, Vec2{0.0F}, event.position});
            padInUse_ = false;
            keysInUse_ = false;
            if (!primary()) {
                primaryId_ = event.id;
                primaryPressed_ = true;
            }
            break;
        case TouchPhase::Moved:
            if (!t) return true;  // a move of a touch that is not down is dropped
            t->delta = event.position - t->position;
            t->position = event.position;
            t->phase = TouchPhase::Moved;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!t) return true;
            // The finished touch stays in touches_ until the next applyFrame, so its last position
            // and phase can still be read this frame.
            t->delta = event.position - t->position;
            t->position = event.position;
            t->phase = event.phase;
            if (event.id == primaryId_) primaryReleased_ = true;
            break;
        case TouchPhase::Stationary:
            break;
    }
    changedTouches_.push_back(event.id);
    return true;
}

bool Input::applyKey(const Event& event) {
    const bool held = containsName(held_, event.name);
    // Tested before changedKeys_, so an event that changes nothing never holds up the queue. With
    // W down, up, down queued at once, the first frame shows it pressed, the second released and
    // the third pressed again.
    if (event.down == held) return true;  // key repeat, or a release of a key that is up
    if (containsName(changedKeys_, event.name)) return false;
    if (event.down) {
        padInUse_ = event.fromPad;
        keysInUse_ = !event.fromPad;
        if (event.fromPad) padConnected_ = true;
        held_.push_back(event.name);
        pressed_.push_back(event.name);
    } else {
        eraseName(held_, event.name);
        released_.push_back(event.name);
    }
    changedKeys_.push_back(event.name);
    return true;
}

Touch* Input::findTouch(int id) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

const Touch* Input::touch(int id) const {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

bool Input::pointerHeld() const {
    const Touch* p = primary();
    // The primary touch is still found in the frame it ends, so finished() makes this false while
    // pointerPosition still gives the place where it lifted.
    return p && !p->finished();
}

Vec2 Input::pointerPosition() const {
    const Touch* p = primary();
    return p ? p->position : Vec2{0.0F};
}

bool Input::keyHeld(std::string_view name) const {
    return containsName(held_, name);
}
bool Input::keyPressed(std::string_view name) const {
    return containsName(pressed_, name);
}
bool Input::keyReleased(std::string_view name) const {
    return containsName(released_, name);
}

}  // namespace engine
