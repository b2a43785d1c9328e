#pragma once
// One queued input event, as every source hands it to the input queue: the window's SDL events,
// the headless runner, bots, tests and replays.
#include <string>

#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace engine {

struct InputEvent {
    enum class Kind { Touch, Key, Screen, Axis, PadConnection, Focus };
    Kind kind = Kind::Touch;
    // Touch: the touch id, its phase and where it is, in screen pixels.
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0F};
    // Key: the key's name ("Pad a" for a gamepad button); Axis: the axis' name.
    std::string name;
    // Key: pressed; PadConnection: connected; Focus: the window has the focus.
    bool down = false;
    // Key: the key is a gamepad button.
    bool fromPad = false;
    // Axis: -1..1.
    float value = 0.0F;
    // Screen: the new size in pixels.
    int width = 0;
    int height = 0;

    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
