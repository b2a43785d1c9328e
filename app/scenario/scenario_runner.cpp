#include "app/scenario/scenario_runner.h"

#include <ostream>
#include <sstream>

#include "app/scenario/builtin_commands.h"
#include "app/scenario/object_path.h"
#include "engine/core/engine.h"
#include "engine/core/file_text.h"
#include "sdk/analytics/analytics.h"

namespace app {

namespace {
constexpr float kFrameSeconds = engine::kFixedStep;
// Hand-written command lists; anything bigger is not a scenario.
constexpr std::size_t kMaxScenarioBytes = std::size_t{16} << 20U;
}  // namespace

engine::SceneObject* CommandContext::object(const std::string& path) {
    std::string error;
    engine::SceneObject* o = resolveObjectPath(engine.scene(), path, error);
    if (!o) fail(error);
    return o;
}

void CommandContext::fail(const std::string& found) {
    runner.recordFailure(found);
}

void CommandContext::usage(const std::string& form) {
    runner.recordFailure("usage: " + form);
}

ScenarioRunner::ScenarioRunner(engine::Engine& engine, std::ostream& out)
    : engine_(engine), out_(out), capture_(std::make_unique<engine::LogCapture>(engine.log())) {
    addBuiltinCommands();
    mark();  // events already in the outbox from earlier runs do not count
}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::addCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

void ScenarioRunner::advance(int frames) {
    for (int i = 0; i < frames; ++i) engine_.runFrame(kFrameSeconds);
}

std::vector<engine::LogLine> ScenarioRunner::logSinceMark() const {
    auto lines = capture_->lines();
    if (markIndex_ >= lines.size()) return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(markIndex_), lines.end()};
}

void ScenarioRunner::mark() {
    markIndex_ = capture_->lines().size();
    ++markCount_;
    if (const auto* analytics = engine_.findService<sdk::analytics::Analytics>()) {
        eventMark_ = analytics->currentSequence();
    }
}

void ScenarioRunner::recordFailure(const std::string& message) {
    ++failures_;
    out_ << sourceName_ << ":" << lineNumber_ << ": FAILED: " << currentLine_
         << "\n    found: " << message << "\n";
}

int ScenarioRunner::runFile(const std::filesystem::path& file) {
    // A folder or a device such as /dev/zero is no scenario: it must not pass, nor read forever.
    std::string why;
    const auto text = engine::readFileText(file, why, kMaxScenarioBytes);
    if (!text) {
        out_ << file.string() << ": cannot read the scenario file (" << why << ")\n";
        return 1;
    }
    baseDir_ = file.parent_path();
    return runText(*text, file.filename().string());
}

int ScenarioRunner::runText(const std::string& text, const std::string& sourceName) {
    sourceName_ = sourceName;
    failures_ = 0;
    std::istringstream lines(text);
    std::string line;
    lineNumber_ = 0;
    while (std::getline(lines, line)) {
        ++lineNumber_;
        currentLine_ = line;
        runLine(line);
    }
    return failures_;
}

void ScenarioRunner::runLine(const std::string& line) {
    auto tokens = tokenize(line);
    if (!tokens) {
        recordFailure("unterminated quote");
        return;
    }
    if (tokens->empty()) return;
    const std::string name = tokens->front().text;
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        recordFailure("unknown command \"" + name + "\"");
        return;
    }
    std::vector<Token> args(tokens->begin() + 1, tokens->end());
    CommandContext ctx{*this, engine_, args, out_};
    try {
        it->second(ctx);
    } catch (const std::exception& e) {
        recordFailure(e.what());
    }
    out_.flush();  // what a command printed is visible at once, even if the game is killed later
}

void ScenarioRunner::addBuiltinCommands() {
    addFlowCommands(*this);
    addFieldCommands(*this);
    addStateCommands(*this);
    addRecordCommands(*this);
    addInputCommands(*this);
}

}  // namespace app
