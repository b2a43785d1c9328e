#pragma once
// Plays a recording into a fresh engine: before the first frame it sets the run up as the
// recording started (persisted keys, network answer, screen size); then each step runs one
// recorded frame, with that frame's scene requests done first, its events handed to the input
// queue right before the input stage, and its recorded unscaled time. The engine is to be made
// with the recording's seed, screen size and start time (see engineOptionsFor).
#include <cstddef>
#include <cstdint>

#include "engine/replay/recording.h"

namespace engine {

class Engine;

// `base` with the recording's seed, screen size and start time.
EngineOptions engineOptionsFor(const Recording& recording, EngineOptions base);

class ReplayPlayer {
  public:
    ReplayPlayer(Engine& engine, Recording recording);

    // Runs the next recorded frame; false (and nothing runs) once every frame has run.
    bool step();
    // The recorded-frame loop: every frame to the end, or until the game asks to quit.
    void runToEnd();

    bool finished() const { return nextFrame_ > recording_.endFrame; }
    std::uint64_t endFrame() const { return recording_.endFrame; }
    const RecordingStart& start() const { return recording_.start; }

  private:
    void setUp();
    const RecordedFrame* frameData(std::uint64_t number);

    Engine& engine_;
    Recording recording_;
    std::uint64_t nextFrame_ = 1;
    std::size_t nextEntry_ = 0;
};

}  // namespace engine
