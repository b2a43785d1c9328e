#include "game/services/analytics/log_buffer.h"

namespace game {

void LogBuffer::append(std::string_view line) {
    std::lock_guard lock(mutex_);
    text_.append(line);
    text_.push_back('\n');
    if (text_.size() <= maxSize_) return;
    // Dropping lines from the front one by one until the rest fits ends at the first line feed
    // at or after this position; every entry ends with one, so an entry longer than the limit
    // empties the buffer.
    const std::size_t from = text_.size() - maxSize_ - 1;
    const std::size_t feed = text_.find('\n', from);
    text_.erase(0, feed + 1);
}

std::string LogBuffer::text() const {
    std::lock_guard lock(mutex_);
    return text_;
}

}  // namespace game
