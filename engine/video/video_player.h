#pragma once
// Plays a clip from assets/video into an RGBA picture (which a window uploads as a texture) on
// scaled game time times `playbackSpeed`, and raises the end of the clip: the C++ handler set
// with setOnEnd, then the operation named by `endOperation` on the object's scripts. A clip that
// is missing or does not decode logs an error and ends at the next frame, so nothing waits on it.
// Headless runs decode the same way.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine {

class VideoSource;

class VideoPlayer : public Component {
  public:
    VideoPlayer();
    ~VideoPlayer() override;
    static void reflect(ClassBuilder<VideoPlayer>& b);

    std::string clip;
    bool playOnEnable = true;
    std::string endOperation;
    // Drawn over the interface too (an ending that covers the game), not just over the scene.
    bool overInterface = false;
    float playbackSpeed() const { return speed_; }
    // Negative speeds are taken as 0 (paused).
    void setPlaybackSpeed(float speed) { speed_ = speed < 0.0F ? 0.0F : speed; }

    // Starts the clip from its beginning.
    void play();
    void stop();
    bool playing() const { return playing_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }
    // Length of the open clip (0 before it is opened or when it cannot be).
    float length() const;
    void setOnEnd(std::function<void()> handler) { onEnd_ = std::move(handler); }

    // The current picture: RGBA, top row first; empty before a clip plays.
    const std::vector<std::uint8_t>& frame() const;
    int frameWidth() const;
    int frameHeight() const;
    std::uint64_t frameNumber() const;

    // Moves playback on by `dt` seconds of scaled game time (the video system calls this).
    void advance(float dt);

  protected:
    void wentLive() override;
    void wentDormant() override;
    void detached() override;

  private:
    void finish();

    float speed_ = 1.0F;
    bool playing_ = false;
    bool failed_ = false;
    double time_ = 0.0;
    std::unique_ptr<VideoSource> decoder_;
    std::function<void()> onEnd_;
};

}  // namespace engine
