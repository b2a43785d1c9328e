/*
 * Runs a scenario text line by line against an engine and counts what fails. runFile reads the
 * file and hands it to runText, which feeds each line to runLine; there the first word picks a
 * handler from the command map and the rest become its arguments. Handlers act on the engine, step
 * it through advance or compare its state, and report through CommandContext, which ends in
 * recordFailure. A failure does not end the run: later lines still execute. The log index and
 * event sequence taken by mark are what the "since the mark" checks start from.
 */
#include "app/scenario/scenario_runner.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

#include "app/scenario/object_path.h"
#include "engine/anim/animator.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/file_text.h"
#include "engine/input/input.h"
#include "engine/persist/int_store.h"
#include "engine/ui/ui_system.h"
#include "sdk/analytics/analytics.h"

namespace app {

using engine::Value;
using engine::ValueType;

namespace {
constexpr float kFrameSeconds = engine::kFixedStep;
// Largest gap at which two numbers still count as equal: 0.50005 matches 0.5, 0.5002 does not.
constexpr double kTolerance = 1e-4;
// Hand-written command lists; anything bigger is not a scenario.
constexpr std::size_t kMaxScenarioBytes = std::size_t{16} << 20U;

bool isNumber(const Value& v) {
    return v.type() == ValueType::Int || v.type() == ValueType::Float;
}

// Call only when isNumber holds; for another type std::get<float> throws. Double holds each int
// exactly, so a large int is not rounded as it would be in float.
double asNumber(const Value& v) {
    return v.type() == ValueType::Int ? static_cast<double>(std::get<int>(v))
                                      : static_cast<double>(std::get<float>(v));
}

// Applies OP to found and wanted; sets `ok` false when they cannot be compared.
bool compare(const Value& found, const std::string& op, const Value& wanted, bool& ok) {
    ok = true;
    if (isNumber(found) && isNumber(wanted)) {
        const double a = asNumber(found);
        const double b = asNumber(wanted);
        // The ordering operators use this as well, so for 1.00005 against 1 the test > is false
        // while >= and <= are both true.
        const bool equal = std::abs(a - b) <= kTolerance;
        if (op == "==") return equal;
        if (op == "!=") return !equal;
        if (op == "<") return a < b && !equal;
        if (op == "<=") return a < b || equal;
        if (op == ">") return a > b && !equal;
        if (op == ">=") return a > b || equal;
    } else if (op == "==" || op == "!=") {
        bool equal = false;
        if (found.type() == ValueType::Bool && wanted.type() == ValueType::Bool) {
            equal = std::get<bool>(found) == std::get<bool>(wanted);
        } else if (found.type() == ValueType::String && wanted.type() == ValueType::String) {
            equal = std::get<std::string>(found) == std::get<std::string>(wanted);
        } else if (found.type() == ValueType::Object && wanted.type() == ValueType::String) {
            // An object matches by name or by full path, and a null reference matches the bare
            // word null, which parseValue returns as a string.
            const engine::SceneObject* o = std::get<engine::ObjectRef>(found).get();
            equal = (o ? o->name() : "null") == std::get<std::string>(wanted) ||
                    (o && o->path() == std::get<std::string>(wanted));
        } else {
            // Types that differ, such as an int against a quoted word, are compared by how
            // describe prints both sides.
            equal = engine::describe(found) == engine::describe(wanted);
        }
        return op == "==" ? equal : !equal;
    }
    // Reached for an unknown operator, such as =, and for an ordering such as < when either side
    // is not a number. The caller needs ok to tell this false from a plain mismatch.
    ok = false;
    return false;
}

// A quoted "true" is refused, since quotes mark plain text. When the result is false, out keeps
// its old value.
bool parseBool(const Token& t, bool& out) {
    if (t.quoted) return false;
    if (t.text == "true") {
        out = true;
        return true;
    }
    if (t.text == "false") {
        out = false;
        return true;
    }
    return false;
}

// "Script.field" on an object: the component and the field, or an error text.
struct FieldRef {
    engine::Component* component = nullptr;
    const engine::FieldInfo* field = nullptr;
};

// Splits at the last dot, so the script part may contain dots itself: A.B.speed looks for speed on
// A.B. On failure both pointers are null and error holds the reason; callers test ref.field before
// using either.
FieldRef findField(engine::SceneObject& object, const std::string& member, std::string& error) {
    const size_t dot = member.rfind('.');
    if (dot == std::string::npos) {
        error = "expected SCRIPT.FIELD, got \"" + member + "\"";
        return {};
    }
    engine::Component* c = object.findByClassOrKind(member.substr(0, dot));
    if (!c) {
        error = "no " + member.substr(0, dot) + " on " + object.path();
        return {};
    }
    const engine::FieldInfo* f = c->classInfo().field(member.substr(dot + 1));
    if (!f) {
        error = c->classInfo().name + " has no field " + member.substr(dot + 1);
        return {};
    }
    return {c, f};
}
}  // namespace

// The failure is already recorded when null comes back, so callers just return; reporting it again
// would count one mistake twice.
engine::SceneObject* CommandContext::object(const std::string& path) {
    std::string error;
    engine::SceneObject* o = resolveObjectPath(engine.scene(), path, error);
    if (!o) fail(error);
    return o;
}

// Nothing is thrown and the handler keeps running, so one that cannot go on must return by itself,
// as the return c.fail(...) lines do.
void CommandContext::fail(const std::string& found) {
    runner.recordFailure(found);
}

void CommandContext::usage(const std::string& form) {
    runner.recordFailure("usage: " + form);
}

// The log capture is made in the initializer list because mark() below reads its line count.
// Built-in commands go in here, so an addCommand call made later with the same name replaces them.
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
    // Each frame gets the same fixed step, not the real elapsed time, so the simulated time does
    // not depend on how fast the machine is. A count of zero or less runs nothing.
    for (int i = 0; i < frames; ++i) engine_.runFrame(kFrameSeconds);
}

std::vector<engine::LogLine> ScenarioRunner::logSinceMark() const {
    auto lines = capture_->lines();
    // A mark at or past the end gives an empty list. With the mark at 3 and five captured lines,
    // the copies are those at index 3 and 4.
    if (markIndex_ >= lines.size()) return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(markIndex_), lines.end()};
}

void ScenarioRunner::mark() {
    // The line count is also the index the next captured line will get, so lines already there are
    // left out.
    markIndex_ = capture_->lines().size();
    ++markCount_;
    // Without the service eventMark_ keeps its earlier value, which is 0 at the start.
    if (const auto* analytics = engine_.findService<sdk::analytics::Analytics>()) {
        eventMark_ = analytics->currentSequence();
    }
}

// failures_ counts reports, not lines: a command that fails twice adds two. The prefix uses the
// source name, number and text that runText stored for the current line.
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
    // Set before the first command runs, since load-file joins its path to this folder. A direct
    // runText call keeps the previous folder, at first the current directory.
    baseDir_ = file.parent_path();
    return runText(*text, file.filename().string());
}

// Failures and line numbers restart with each call, but the mark, the commands and the engine's
// state carry over, so a second text sees log lines from the first unless it marks anew.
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
    // ctx holds a reference to args, and both end with this call, so a handler must not keep
    // either for later.
    std::vector<Token> args(tokens->begin() + 1, tokens->end());
    CommandContext ctx{*this, engine_, args, out_};
    // Handlers call wholeInt and wholeNumber without a catch of their own; a bad word throws, is
    // recorded here with its message, and the next line still runs.
    try {
        it->second(ctx);
    } catch (const std::exception& e) {
        recordFailure(e.what());
    }
    out_.flush();  // what a command printed is visible at once, even if the game is killed later
}

// Registers the commands a runner starts with. Those that take an object share one pattern: check
// the word count, resolve the object, find the component or field, then act or compare, returning
// at the first step that fails.
void ScenarioRunner::addBuiltinCommands() {
    addCommand("prefs", [](CommandContext& c) {
        auto& store = c.engine.service<engine::IntStore>();
        if (c.args.size() == 3 && c.args[0].text == "set") {
            // wholeInt runs before store.set is entered, so "prefs set KEY 10s" throws and leaves
            // the store unchanged.
            store.set(c.args[1].text, wholeInt(c.args[2]));
        } else if (c.args.size() == 2 && c.args[0].text == "get") {
            c.out << "prefs " << c.args[1].text << " = " << store.get(c.args[1].text) << "\n";
        } else if (c.args.size() == 1 && c.args[0].text == "clear") {
            store.deleteAll();
        } else {
            c.usage("prefs set KEY N | prefs get KEY | prefs clear");
        }
    });
    addCommand("load", [](CommandContext& c) {
        if (c.args.size() != 1) return c.usage("load N");
        c.engine.requestLoad(wholeInt(c.args[0]));
        c.runner.advance(
            2);  // the load happens at the end of the first; the second is the new scene's
    });
    // Fixture scenes outside the build list: a path relative to the scenario file.
    addCommand("load-file", [](CommandContext& c) {
        if (c.args.size() != 1) return c.usage("load-file PATH");
        // Joining with / keeps an absolute path as it is; only a relative one depends on the
        // scenario's folder.
        const std::filesystem::path file = c.runner.baseDir() / c.args[0].text;
        if (!c.engine.loadFile(file)) c.fail("could not load " + file.string());
        c.runner.advance(1);
    });
    addCommand("frames", [](CommandContext& c) {
        if (c.args.size() != 1) return c.usage("frames N");
        const int frames = wholeInt(c.args[0]);
        if (frames < 0) return c.fail("a run cannot go back in time");
        c.runner.advance(frames);
    });
    addCommand("run", [](CommandContext& c) {
        if (c.args.size() != 1) return c.usage("run SECONDS");
        // Seconds become the nearest whole frame: 0.5 gives 30, 0.01 gives 0.6 and so 1, and 0.008
        // gives 0.48 and so none.
        const double frames = std::round(wholeNumber(c.args[0]) * 60.0);
        // Checked before the conversion: a count outside int's range has no int value.
        if (frames < 0.0) return c.fail("a run cannot go back in time");
        if (frames > std::numeric_limits<int>::max()) return c.fail("too long a run");
        c.runner.advance(static_cast<int>(frames));
    });
    addCommand("call", [](CommandContext& c) {
        if (c.args.size() < 2 || c.args.size() > 3) return c.usage("call OBJ SCRIPT.OP [ARG]");
        engine::SceneObject* o = c.object(c.args[0].text);
        if (!o) return;
        const std::string& member = c.args[1].text;
        // The last dot splits script from operation, as in findField. Without a dot the script
        // stays null and the check below returns before dot + 1 is used; its message then names
        // the whole word.
        const size_t dot = member.rfind('.');
        engine::Component* script =
            dot == std::string::npos ? nullptr : o->findByClassOrKind(member.substr(0, dot));
        if (!script) return c.fail("no " + member.substr(0, dot) + " on " + o->path());
        const std::string op = member.substr(dot + 1);
        const engine::OpInfo* info = script->classInfo().op(op);
        if (!info) return c.fail(script->classInfo().name + " has no operation " + op);
        if (c.args.size() == 2) {
            engine::callOperation(*script, op);
            return;
        }
        Value arg = parseValue(c.args[2]);
        // The declared argument type decides: for an object the word is resolved as a path and
        // replaces the value parsed above, so an object named 2 is not passed as a number.
        if (info->argument == ValueType::Object) {
            engine::SceneObject* target = c.object(c.args[2].text);
            if (!target) return;
            arg = engine::ObjectRef(target);
        }
        engine::callOperation(*script, op, engine::OpArgs(&arg, 1));
    });
    addCommand("set", [](CommandContext& c) {
        if (c.args.size() != 3) return c.usage("set OBJ SCRIPT.FIELD VALUE");
        engine::SceneObject* o = c.object(c.args[0].text);
        if (!o) return;
        std::string error;
        FieldRef ref = findField(*o, c.args[1].text, error);
        if (!ref.field) return c.fail(error);
        Value v = parseValue(c.args[2]);
        // Only a single object field has its word resolved as a path; for a list, set gets the
        // value as parsed.
        if (ref.field->type.element == ValueType::Object && !ref.field->type.list) {
            engine::SceneObject* target =
                c.args[2].text == "null" ? nullptr : c.object(c.args[2].text);
            // A null target is either asked for by the word null or the result of a failed lookup
            // that object() has recorded. Only the second stops the command.
            if (!target && c.args[2].text != "null") return;
            v = engine::ObjectRef(target);
        }
        try {
            ref.field->set(*ref.component, v);
        } catch (const engine::SceneError& e) {
            c.fail(e.what());
        }
    });
    addCommand("get", [](CommandContext& c) {
        if (c.args.size() != 2) return c.usage("get OBJ SCRIPT.FIELD");
        engine::SceneObject* o = c.object(c.args[0].text);
        if (!o) return;
        std::string error;
        FieldRef ref = findField(*o, c.args[1].text, error);
        if (!ref.field) return c.fail(error);
        c.out << c.args[0].text << " " << c.args[1].text << " = "
              << engine::describe(ref.field->get(*ref.component)) << "\n";
    });
    addCommand("expect", [](CommandContext& c) {
        if (c.args.size() != 4) return c.usage("expect OBJ SCRIPT.FIELD OP VALUE");
        engine::SceneObject* o = c.object(c.args[0].text);
        if (!o) return;
        std::string error;
        FieldRef ref = findField(*o, c.args[1].text, error);
        if (!ref.field) return c.fail(error);
        const Value found = ref.field->get(*ref.component);
        bool comparable = true;
        if (!compare(found, c.args[2].text, parseValue(c.args[3]), comparable)) {
            c.fail(comparable
                       ? engine::describe(found)
                       : "cannot compare " + engine::describe(found) + " with " + c.args[2].text);
        }
    });
    addCommand("expect-active", [](CommandContext& c) {
        bool wanted = false;
        if (c.args.size() != 2 || !parseBool(c.args[1], wanted))
            return c.usage("expect-active OBJ true|false");
        // Inactive objects are not found by name, so look them up by path as well.
        std::string error;
        engine::SceneObject* o = resolveObjectPath(c.engine.scene(), c.args[0].text, error);
        if (!o) o = c.engine.scene().findByPath(c.args[0].text);
        if (!o) {
            if (!wanted) return;  // nothing by that name is active
            return c.fail(error);
        }
        if (o->activeInHierarchy() != wanted)
            c.fail(o->activeInHierarchy() ? "active" : "inactive");
    });
    addCommand("expect-pref", [](CommandContext& c) {
        if (c.args.size() != 2) return c.usage("expect-pref KEY N");
        const int found = c.engine.service<engine::IntStore>().get(c.args[0].text);
        if (found != wholeInt(c.args[1])) c.fail(std::to_string(found));
    });
    addCommand("mark", [](CommandContext& c) { c.runner.mark(); });
    auto logCommand = [](bool wanted) {
        // The handler is stored in the command map and outlives this factory call, so it needs its
        // own copy of wanted.
        return [wanted](CommandContext& c) {
            if (c.args.size() != 1)
                return c.usage(wanted ? "expect-log \"TEXT\"" : "expect-no-log \"TEXT\"");
            const auto lines = c.runner.logSinceMark();
            // The whole line must be equal; a part of it or a different case does not count.
            const bool seen =
                std::any_of(lines.begin(), lines.end(),
                            [&](const engine::LogLine& l) { return l.text == c.args[0].text; });
            if (seen == wanted) return;
            if (seen) return c.fail("the line was written");
            std::string recent = "no such line; since the mark:";
            for (const auto& l : lines) recent += "\n      " + l.text;
            c.fail(recent);
        };
    };
    addCommand("expect-log", logCommand(true));
    addCommand("expect-no-log", logCommand(false));
    // Analytics events recorded in the outbox since the mark.
    auto eventCommand = [](bool wanted) {
        return [wanted](CommandContext& c) {
            if (c.args.size() != 1)
                return c.usage(wanted ? "expect-event NAME" : "expect-no-event NAME");
            const auto* analytics = c.engine.findService<sdk::analytics::Analytics>();
            // Fails for either command, so a run without analytics cannot satisfy expect-no-event.
            if (!analytics) return c.fail("no analytics service");
            const auto events = analytics->eventsSince(c.runner.eventMark());
            const bool seen = std::any_of(events.begin(), events.end(),
                                          [&](const auto& e) { return e.name == c.args[0].text; });
            if (seen == wanted) return;
            if (seen) return c.fail("the event was sent");
            std::string sent = "no such event; since the mark:";
            for (const auto& e : events) sent += " " + e.name;
            c.fail(sent);
        };
    };
    addCommand("expect-event", eventCommand(true));
    addCommand("expect-no-event", eventCommand(false));
    addCommand("expect-timescale", [](CommandContext& c) {
        if (c.args.size() != 1) return c.usage("expect-timescale X");
        const float found = c.engine.clock().timeScale();
        if (std::abs(found - wholeNumber(c.args[0])) > kTolerance) c.fail(std::to_string(found));
    });
    addCommand("expect-enabled", [](CommandContext& c) {
        bool wanted = false;
        if (c.args.size() != 3 || !parseBool(c.args[2], wanted))
            return c.usage("expect-enabled OBJ KIND true|false");
        std::string error;
        engine::SceneObject* o = resolveObjectPath(c.engine.scene(), c.args[0].text, error);
        if (!o) o = c.engine.scene().findByPath(c.args[0].text);
        // A missing object fails even when false is wanted, unlike in expect-active: there is no
        // component whose state could be read.
        if (!o) return c.fail(error);
        engine::Component* comp = o->findByClassOrKind(c.args[1].text);
        if (!comp) return c.fail("no " + c.args[1].text + " on " + o->path());
        if (comp->enabled() != wanted) c.fail(comp->enabled() ? "enabled" : "disabled");
    });
    // Checks one boolean field of a component kind: expect-kinematic, expect-playing.
    auto flagCommand = [](const std::string& kind, const std::string& field,
                          const std::string& form) {
        // Copies kind, field and form. The parameters refer to temporaries that are gone once the
        // addCommand statement ends, while the handler runs later.
        return [=](CommandContext& c) {
            bool wanted = false;
            if (c.args.size() != 2 || !parseBool(c.args[1], wanted)) return c.usage(form);
            engine::SceneObject* o = c.object(c.args[0].text);
            if (!o) return;
            engine::Component* comp = o->findByClassOrKind(kind);
            // One null stands for a missing component or a missing field, so the message names
            // both.
            const engine::FieldInfo* f = comp ? comp->classInfo().field(field) : nullptr;
            if (!f) return c.fail("no " + kind + " with \"" + field + "\" on " + o->path());
            const bool found = engine::toBool(f->get(*comp));
            if (found != wanted) c.fail(found ? "true" : "false");
        };
    };
    addCommand("expect-kinematic",
               flagCommand("body", "kinematic", "expect-kinematic OBJ true|false"));
    addCommand("expect-playing", flagCommand("audio", "playing", "expect-playing OBJ true|false"));
    addCommand("expect-param", [](CommandContext& c) {
        if (c.args.size() != 3) return c.usage("expect-param OBJ NAME VALUE");
        engine::SceneObject* o = c.object(c.args[0].text);
        if (!o) return;
        auto* animator = o->find<engine::Animator>();
        if (!animator) return c.fail("no animator on " + o->path());
        const Value found = animator->param(c.args[1].text);
        bool comparable = true;
        // With == compare can handle every pair of types, so comparable stays true and needs no
        // check; the found value alone explains a failure.
        if (!compare(found, "==", parseValue(c.args[2]), comparable))
            c.fail(engine::describe(found));
    });
    // Input goes through the same queue as a finger or a keyboard.
    addCommand("touch", [](CommandContext& c) {
        if (c.args.size() != 4) return c.usage("touch ID PHASE X Y");
        const auto phase = engine::parseTouchPhase(c.args[1].text);
        if (!phase) return c.fail("unknown touch phase \"" + c.args[1].text + "\"");
        // The numbers are read before injectTouch is entered, so a bad one injects nothing. No
        // frame runs here; a later command such as frames has to step the engine.
        c.engine.service<engine::Input>().injectTouch(
            wholeInt(c.args[0]), *phase,
            engine::Vec2{static_cast<float>(wholeNumber(c.args[2])),
                         static_cast<float>(wholeNumber(c.args[3]))});
    });
    addCommand("key", [](CommandContext& c) {
        if (c.args.size() != 1) return c.usage("key NAME");
        auto& input = c.engine.service<engine::Input>();
        // Down and up are injected back to back, with no frame between or after them.
        input.injectKey(c.args[0].text, true);
        input.injectKey(c.args[0].text, false);
    });
    addCommand("press", [](CommandContext& c) {
        if (c.args.size() != 1) return c.usage("press OBJ");
        engine::SceneObject* o = c.object(c.args[0].text);
        if (!o) return;
        if (!engine::pressButton(c.engine, *o))
            return c.fail("no button on an active canvas at " + o->path());
        c.runner.advance(2);  // the finger goes down in the first frame and lifts in the second
    });
    addCommand("expect-text", [](CommandContext& c) {
        if (c.args.size() != 2) return c.usage("expect-text OBJ \"TEXT\"");
        engine::SceneObject* o = c.object(c.args[0].text);
        if (!o) return;
        engine::Component* label = o->findByClassOrKind("label");
        const engine::FieldInfo* f = label ? label->classInfo().field("text") : nullptr;
        if (!f) return c.fail("no label on " + o->path());
        // Compared as text without parseValue, so a label showing 5 matches the bare word 5 as
        // well as the quoted one.
        const std::string found = engine::toString(f->get(*label));
        if (found != c.args[1].text) c.fail("\"" + found + "\"");
    });
}

}  // namespace app
