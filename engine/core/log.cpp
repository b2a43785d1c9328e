/*
 * Fans each line out to the attached sinks in the order they were added, and supplies a sink that
 * prints and one that stores lines for later queries. The log's mutex stays held while sinks run,
 * so a sink must not call back into the same log. A capture guards its lines with a second mutex,
 * taken inside the log's during a write.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <iostream>

namespace engine {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

int ConsoleLog::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    const int id = nextId_++;
    sinks_.emplace_back(id, std::move(sink));
    return id;
}

void ConsoleLog::removeSink(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

void ConsoleLog::write(LogLevel level, std::string_view text) {
    const LogLine line{level, std::string(text)};
    std::lock_guard lock(mutex_);
    for (const auto& [id, sink] : sinks_) sink(line);
}

ConsoleLog::Sink stderrSink() {
    return [](const LogLine& line) {
        std::cerr << '[' << logLevelName(line.level) << "] " << line.text << '\n';
    };
}

LogCapture::LogCapture(ConsoleLog& log) : log_(log) {
    // The sink holds a bare pointer to this capture, so the destructor has to detach it.
    sinkId_ = log_.addSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // Waits for a write in progress, so no sink call still uses this capture afterwards. The log
    // must outlive the capture.
    log_.removeSink(sinkId_);
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Compares whole lines: with "door open" stored, asking for "door" gives false.
bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::countLevel(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

std::string LogCapture::text(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const LogLine& l : lines_) {
        if (l.level == level) out += l.text + "\n";
    }
    return out;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
