/*
 * Collects one duration per finished frame, with its draw calls when there are any, and turns them
 * into text. Starts and ends must pair up; they come from the caller or, after watch(), from the
 * engine's observers. Samples are kept for the whole run, so summary() and print() cover all of it
 * while recentText() reads just the tail.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/core/engine.h"

namespace app {

namespace {

// Nearest-rank percentile on its own sorted copy, since frameMs_ must keep its time order for
// recentText(). With 5 samples and p 0.5, ceil(2.5) - 1 gives index 2, the middle one; with 4 it
// gives index 1, the lower of the two middle ones.
double percentile(std::vector<float> sorted, double p) {
    if (sorted.empty()) return 0.0;
    std::sort(sorted.begin(), sorted.end());
    const auto at = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

std::string megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

void FrameStats::frameStarted(Clock::time_point at) {
    started_ = at;
    inFrame_ = true;
}

void FrameStats::frameEnded(int drawCalls, Clock::time_point at) {
    // An end without a start is dropped, so one frame is not counted twice.
    if (!inFrame_) return;
    inFrame_ = false;
    frameMs_.push_back(std::chrono::duration<float, std::milli>(at - started_).count());
    // Headless frames leave no entry, so this list can be shorter than frameMs_ and the two must
    // not be matched by index.
    if (drawCalls >= 0) drawCalls_.push_back(drawCalls);
}

void FrameStats::watch(engine::Engine& engine) {
    // Both observers hold this, so the object must stay alive and in place while the engine runs
    // frames.
    engine.addFrameStartObserver([this] { frameStarted(); });
    engine.addFrameObserver([this] { frameEnded(); });
}

void FrameStats::firstFrameShown(double secondsAfterLaunch) {
    if (firstFrameSeconds_ < 0.0) firstFrameSeconds_ = secondsAfterLaunch;
}

void FrameStats::noteMemory() {
    memory_ = processMemory();
}

FrameStats::Summary FrameStats::summary() const {
    Summary s;
    s.frames = static_cast<int>(frameMs_.size());
    // Returning here avoids a division by zero and reading past an empty list; the other figures
    // stay 0.
    if (frameMs_.empty()) return s;
    s.meanMs = std::accumulate(frameMs_.begin(), frameMs_.end(), 0.0) / s.frames;
    s.medianMs = percentile(frameMs_, 0.5);
    s.p99Ms = percentile(frameMs_, 0.99);
    s.worstMs = *std::max_element(frameMs_.begin(), frameMs_.end());
    s.drawn = !drawCalls_.empty();
    if (s.drawn) {
        s.drawCallsMean = std::accumulate(drawCalls_.begin(), drawCalls_.end(), 0.0) /
                          static_cast<double>(drawCalls_.size());
        s.drawCallsMost = *std::max_element(drawCalls_.begin(), drawCalls_.end());
    }
    return s;
}

std::string FrameStats::recentText() const {
    const size_t n = std::min(kRecent, frameMs_.size());
    if (n == 0) return "frame -";
    const auto from = frameMs_.end() - static_cast<std::ptrdiff_t>(n);
    const double mean = std::accumulate(from, frameMs_.end(), 0.0) / static_cast<double>(n);
    const double worst = *std::max_element(from, frameMs_.end());
    char text[96];
    int used = std::snprintf(text, sizeof text, "frame %.1f ms (worst %.1f)", mean, worst);
    // Appends only if the first part fitted: snprintf returns the length it wanted, which can
    // exceed the buffer, and the subtraction below would then wrap.
    if (!drawCalls_.empty() && used > 0 && static_cast<size_t>(used) < sizeof text) {
        std::snprintf(text + used, sizeof text - static_cast<size_t>(used), " | %d draws",
                      drawCalls_.back());
    }
    return text;
}

void FrameStats::print(std::ostream& out) const {
    const Summary s = summary();
    char line[160];
    std::snprintf(line, sizeof line,
                  "stats: %d frames, frame time mean %.3f ms, median %.3f ms, 99th percentile "
                  "%.3f ms, worst %.3f ms\n",
                  s.frames, s.meanMs, s.medianMs, s.p99Ms, s.worstMs);
    out << line;
    if (s.drawn) {
        std::snprintf(line, sizeof line, "stats: draw calls per frame mean %.1f, most %d\n",
                      s.drawCallsMean, s.drawCallsMost);
        out << line;
    } else {
        out << "stats: draw calls per frame: none (nothing drawn)\n";
    }
    const ProcessMemory m = memory_ ? *memory_ : processMemory();
    out << "stats: memory resident " << megabytes(m.residentBytes) << ", peak "
        << megabytes(m.peakResidentBytes) << "\n";
    if (firstFrameSeconds_ >= 0.0) {
        std::snprintf(line, sizeof line, "stats: first frame on screen %.0f ms after launch\n",
                      firstFrameSeconds_ * 1000.0);
        out << line;
    }
}

}  // namespace app
