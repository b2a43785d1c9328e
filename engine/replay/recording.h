#pragma once
// A recorded run: how it started, what reached the input queue in each of its frames, and the
// frame it ended with. Enough, with the same game build, to play the run again exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_event.h"

namespace engine {

struct RecordingStart {
    std::uint64_t seed = 1;
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::int64_t startUnixMillis = 0;
    // The network answer when the run started; unknown when the run had no network service.
    std::optional<bool> online;
    // The persisted keys the run started from, ordered by key.
    std::vector<std::pair<std::string, int>> prefs;
    // Other stored values the run started from (see StartValues), ordered by name.
    std::vector<std::pair<std::string, int>> values;

    bool operator==(const RecordingStart&) const = default;
};

struct RecordedFrame {
    std::uint64_t number = 0;  // the engine's frame count, from 1
    // The unscaled frame time, when it was not the fixed step.
    std::optional<float> dt;
    // Scene changes asked for from outside the frame loop just before this frame.
    std::vector<SceneRequest> scenes;
    // The events this frame applied, in the order it applied them.
    std::vector<InputEvent> events;

    bool operator==(const RecordedFrame&) const = default;
};

struct Recording {
    RecordingStart start;
    // Only the frames that hold something, in ascending order.
    std::vector<RecordedFrame> frames;
    // The last frame the run ran.
    std::uint64_t endFrame = 0;

    bool operator==(const Recording&) const = default;
};

}  // namespace engine
