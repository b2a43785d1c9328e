#pragma once
// The analytics reporter's log buffer: every line followed by a line feed, trimmed from the
// front, whole lines at a time, to at most `maxSize` characters. The dependency check's
// completion thread and the main thread both append, so each append-and-trim is one locked step.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace game {

class LogBuffer {
  public:
    explicit LogBuffer(std::size_t maxSize) : maxSize_(maxSize) {}

    void append(std::string_view line);
    std::string text() const;
    std::size_t maxSize() const { return maxSize_; }

  private:
    const std::size_t maxSize_;
    mutable std::mutex mutex_;
    std::string text_;
};

}  // namespace game
