#pragma once
// Decodes the first video stream of a file, frame by frame on demand, into RGBA pixels.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
  public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False with `error()` set when the file cannot be opened or holds no decodable video.
    bool open(const std::filesystem::path& file);
    const std::string& error() const { return error_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // Length of the clip in seconds (from the container, else from the stream).
    double duration() const { return duration_; }

    // Decodes every frame due by `seconds` into the current picture; false once the stream has
    // no more frames (or fails part-way, with `error()` set).
    bool advanceTo(double seconds);
    // RGBA, top row first, width * height * 4 bytes; empty before the first frame.
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    // Bumped each time the picture changes.
    std::uint64_t frameNumber() const { return frameNumber_; }
    bool ended() const { return ended_; }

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
