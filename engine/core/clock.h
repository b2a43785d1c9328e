#pragma once
// Game time: a time scale (1 in play, 0.001 paused, 0.0001 after capture, 0 after death) and the
// scaled and unscaled length of the current frame. The frame still runs at scale 0.
#include <cstdint>

namespace engine {

// The step of the headless runner and of scenarios: 60 frames a second.
inline constexpr float kFixedStep = 1.0F / 60.0F;

struct FrameTime {
    float dt = 0.0F;  // scaled
    float unscaledDt = 0.0F;
    double time = 0.0;  // scaled seconds since the engine started
    double unscaledTime = 0.0;
    std::uint64_t frame = 0;
};

class Clock {
  public:
    float timeScale() const { return timeScale_; }
    // Negative scales are clamped to 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0.0F ? 0.0F : scale; }

    const FrameTime& now() const { return now_; }
    float dt() const { return now_.dt; }
    float unscaledDt() const { return now_.unscaledDt; }
    double time() const { return now_.time; }

    // Starts the next frame, `unscaledDt` seconds after the previous one.
    void advance(float unscaledDt) {
        now_.unscaledDt = unscaledDt;
        now_.dt = unscaledDt * timeScale_;
        now_.time += now_.dt;
        now_.unscaledTime += unscaledDt;
        ++now_.frame;
    }

  private:
    float timeScale_ = 1.0F;
    FrameTime now_;
};

}  // namespace engine
