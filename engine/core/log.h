#pragma once
// The console log: info, warning and error lines, sent to every attached sink.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class ConsoleLog {
  public:
    using Sink = std::function<void(const LogLine&)>;

    // Returns an id for removeSink.
    int addSink(Sink sink);
    void removeSink(int id);

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    // Safe from any thread: sinks are called under one lock.
    void write(LogLevel level, std::string_view text);

  private:
    std::mutex mutex_;
    std::vector<std::pair<int, Sink>> sinks_;
    int nextId_ = 1;
};

// Writes "[info] text" lines to stderr.
ConsoleLog::Sink stderrSink();

// Keeps every line it sees; tests and the scenario runner assert on it.
class LogCapture {
  public:
    explicit LogCapture(ConsoleLog& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    int countLevel(LogLevel level) const;
    // The lines of one level, each ending in a newline (for failure messages).
    std::string text(LogLevel level) const;
    void clear();

  private:
    ConsoleLog& log_;
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
