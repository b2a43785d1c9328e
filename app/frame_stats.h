#pragma once
// What each frame cost: the time from its start to its end (in a window: the update, the
// drawing and the presenting, not the wait for the next frame) and the draw calls it made. Feeds
// the on-screen overlay and the summary `--stats` prints at exit.
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/process_memory.h"

namespace engine {
class Engine;
}

namespace app {

class FrameStats {
  public:
    using Clock = std::chrono::steady_clock;

    void frameStarted(Clock::time_point at = Clock::now());
    // `drawCalls` is negative when nothing is drawn (headless).
    void frameEnded(int drawCalls = -1, Clock::time_point at = Clock::now());
    // Times the engine's frames from its frame start and end observers (for runs that draw
    // nothing; a window calls the two above around update and drawing instead).
    void watch(engine::Engine& engine);
    // A window's first frame is on screen: notes how long after launch (once).
    void firstFrameShown(double secondsAfterLaunch);
    // Notes the memory the process holds now, for print(): a window does so after its last
    // frame, before it closes and lets go of its framebuffers and driver. Without a note,
    // print() tells what is held as it prints.
    void noteMemory();

    struct Summary {
        int frames = 0;
        double meanMs = 0, medianMs = 0, p99Ms = 0, worstMs = 0;
        bool drawn = false;
        double drawCallsMean = 0;
        int drawCallsMost = 0;
    };
    Summary summary() const;
    // The last second or so, for the overlay: "frame 2.4 ms (worst 5.1) | 41 draws".
    std::string recentText() const;
    // The lines `--stats` prints: frame time, draw calls, memory, and in a window how long
    // after launch the first frame was on screen.
    void print(std::ostream& out) const;

  private:
    static constexpr size_t kRecent = 60;
    Clock::time_point started_{};
    bool inFrame_ = false;
    std::vector<float> frameMs_;
    double firstFrameSeconds_ = -1.0;
    std::vector<int> drawCalls_;
    std::optional<ProcessMemory> memory_;
};

}  // namespace app
