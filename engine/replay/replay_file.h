#pragma once
// The replay file: a versioned header line, the run's start, then one line per recorded thing,
// each starting with its frame, and an end line with the frame count. Plain text, so it can be
// read, attached to a bug report and trimmed by hand (docs/replays.md describes every line).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/replay/recording.h"

namespace engine {

inline constexpr const char* kReplayFormat = "barnbreak-replay";
inline constexpr int kReplayVersion = 1;

// Writes a recording line by line, as the run goes.
class RecordingWriter {
  public:
    explicit RecordingWriter(std::ostream& out) : out_(out) {}

    void start(const RecordingStart& start);
    void scene(std::uint64_t frame, const SceneRequest& request);
    void dt(std::uint64_t frame, float seconds);
    void event(std::uint64_t frame, const InputEvent& event);
    void end(std::uint64_t frame);

  private:
    std::ostream& out_;
};

void writeRecording(std::ostream& out, const Recording& recording);

struct ReplayFileError {
    int line = 0;  // 0: the file itself (it could not be read)
    std::string message;
};

// Reads a whole recording; on the first bad line returns nothing and says where and why.
std::optional<Recording> readRecording(std::istream& in, ReplayFileError& error);
std::optional<Recording> loadRecording(const std::filesystem::path& file, ReplayFileError& error);

}  // namespace engine
