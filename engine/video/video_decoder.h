#pragma once
// Decodes the first video stream of a file, frame by frame on demand, into RGBA pixels, with
// libavformat, libavcodec and libswscale. Built into the decoder library, not the game itself.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/video_source.h"

namespace engine {

class VideoDecoder final : public VideoSource {
  public:
    VideoDecoder();
    ~VideoDecoder() override;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    bool open(const std::filesystem::path& file) override;
    const std::string& error() const override { return error_; }

    int width() const override { return width_; }
    int height() const override { return height_; }
    double duration() const override { return duration_; }

    bool advanceTo(double seconds) override;
    const std::vector<std::uint8_t>& rgba() const override { return rgba_; }
    std::uint64_t frameNumber() const override { return frameNumber_; }
    bool ended() const override { return ended_; }

  private:
    struct Impl;
    bool decodeNext(double& pts);
    // False (with `error()` set) for a picture the scaler cannot read.
    bool convert();

    std::unique_ptr<Impl> impl_;
    std::string error_;
    int width_ = 0;
    int height_ = 0;
    double duration_ = 0.0;
    std::vector<std::uint8_t> rgba_;
    std::uint64_t frameNumber_ = 0;
    double pendingPts_ = -1.0;  // a decoded frame not yet due
    bool ended_ = false;
};

}  // namespace engine
