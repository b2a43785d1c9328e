#pragma once
// Runs scenario files against a headless engine: one command per line, '#' starts a comment.
// Every failed expectation prints its line number, the command and what was found; the run
// fails when any expectation failed.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scenario/tokens.h"
#include "engine/core/log.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

class ScenarioRunner;

// What a command sees: its words after the command name, and ways to report.
struct CommandContext {
    ScenarioRunner& runner;
    engine::Engine& engine;
    const std::vector<Token>& args;
    std::ostream& out;

    // Resolves an object path; on failure records it and returns null.
    engine::SceneObject* object(const std::string& path);
    void fail(const std::string& found);
    void usage(const std::string& form);
};

class ScenarioRunner {
  public:
    using Command = std::function<void(CommandContext&)>;

    ScenarioRunner(engine::Engine& engine, std::ostream& out);
    ~ScenarioRunner();

    // Adds or replaces a command (modules add their own: events, input, animation).
    void addCommand(const std::string& name, Command command);

    // Returns the number of failed expectations (and errors), 0 when all held.
    int runFile(const std::filesystem::path& file);
    int runText(const std::string& text, const std::string& sourceName = "scenario");

    // Advances `frames` frames at 60 Hz.
    void advance(int frames);
    // Log lines since the last mark.
    std::vector<engine::LogLine> logSinceMark() const;
    void mark();
    std::uint64_t markSequence() const { return markCount_; }
    // Last analytics outbox sequence at the mark (events after it count).
    std::int64_t eventMark() const { return eventMark_; }
    // Folder of the scenario file being run (paths in commands are relative to it).
    const std::filesystem::path& baseDir() const { return baseDir_; }

    // Used by commands.
    void recordFailure(const std::string& message);

  private:
    void runLine(const std::string& line);
    void addBuiltinCommands();

    engine::Engine& engine_;
    std::ostream& out_;
    std::unique_ptr<engine::LogCapture> capture_;
    size_t markIndex_ = 0;
    std::uint64_t markCount_ = 0;
    std::int64_t eventMark_ = 0;
    std::map<std::string, Command> commands_;
    int failures_ = 0;
    int lineNumber_ = 0;
    std::string currentLine_;
    std::string sourceName_;
    std::filesystem::path baseDir_ = std::filesystem::current_path();
};

}  // namespace app
