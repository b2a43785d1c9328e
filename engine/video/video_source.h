#pragma once
// A decoded video clip as the player reads it: opened from a file, advanced to a time, one RGBA
// picture at a time. The decoder that implements it lives in a library of its own, loaded the
// first time a video plays (see decoder_library.h), so a run that plays no video never loads
// the codecs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class VideoSource {
  public:
    virtual ~VideoSource() = default;

    // False with `error()` set when the file cannot be opened or holds no decodable video.
    virtual bool open(const std::filesystem::path& file) = 0;
    virtual const std::string& error() const = 0;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Length of the clip in seconds (from the container, else from the stream).
    virtual double duration() const = 0;

    // Decodes every frame due by `seconds` into the current picture; false once the stream has
    // no more frames (or fails part-way, with `error()` set).
    virtual bool advanceTo(double seconds) = 0;
    // RGBA, top row first, width * height * 4 bytes; empty before the first frame.
    virtual const std::vector<std::uint8_t>& rgba() const = 0;
    // Bumped each time the picture changes.
    virtual std::uint64_t frameNumber() const = 0;
    virtual bool ended() const = 0;
};

}  // namespace engine
