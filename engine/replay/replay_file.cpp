/*
 * Turns a recording into lines of text and back. RecordingWriter puts out each line as soon as it
 * is called, so it can follow a run in progress, and writeRecording() drives it over a finished
 * one. For reading, readRecording() feeds one line at a time to a RecordingParser, which tells
 * header lines from frame lines by their first word, builds up the Recording and hands it over
 * once the end line has been seen. A bad line travels as a thrown LineError and leaves as a
 * ReplayFileError.
 */
#include "engine/replay/replay_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <set>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kPadPrefix = "Pad ";
// Longer frames than this are no frame a window makes; such a dt is a damaged file.
constexpr float kLongestDt = 60.0F;

// Floats in their shortest form that reads back to the same value.
std::string number(float value) {
    // The shortest form of a float takes well under 32 characters. Should the conversion fail all
    // the same, the result is an empty string.
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), ec == std::errc() ? end : buffer.data());
}

const char* upDown(bool down) {
    return down ? "down" : "up";
}

}  // namespace

// The format line has to be the very first, since the parser checks it before it skips comments.
// The remark after it starts with '#' and is passed over on reading.
void RecordingWriter::start(const RecordingStart& start) {
    out_ << kReplayFormat << ' ' << kReplayVersion << '\n'
         << "# Barnbreak input recording; play it with barnbreak --replay FILE "
            "(docs/replays.md)\n"
         << "seed " << start.seed << '\n'
         << "screen " << start.screenWidth << ' ' << start.screenHeight << '\n'
         << "start-time " << start.startUnixMillis << '\n';
    // An unknown network answer gets no line at all, and so reads back as unknown rather than as
    // offline.
    if (start.online) out_ << "network " << (*start.online ? "online" : "offline") << '\n';
    for (const auto& [key, value] : start.prefs) out_ << "pref " << key << ' ' << value << '\n';
    for (const auto& [name, value] : start.values) out_ << "value " << name << ' ' << value << '\n';
}

// A request at the frame end is written by its build index alone. An immediate one is written by
// index if it has one, otherwise by file; with neither, index -1 gives "open -1", which the parser
// reads back as it is.
void RecordingWriter::scene(std::uint64_t frame, const SceneRequest& request) {
    out_ << frame << ' ';
    if (request.when == SceneRequest::When::AtFrameEnd) {
        out_ << "load " << request.buildIndex << '\n';
    } else if (request.buildIndex >= 0 || request.file.empty()) {
        out_ << "open " << request.buildIndex << '\n';
    } else {
        out_ << "open-file " << request.file.string() << '\n';
    }
}

void RecordingWriter::dt(std::uint64_t frame, float seconds) {
    out_ << frame << " dt " << number(seconds) << '\n';
}

// Each case writes its words without a line break; the one after the switch ends the line for them
// all.
void RecordingWriter::event(std::uint64_t frame, const InputEvent& e) {
    out_ << frame << ' ';
    switch (e.kind) {
        case InputEvent::Kind::Touch:
            out_ << "touch " << e.id << ' ' << touchPhaseName(e.phase) << ' '
                 << number(e.position.x) << ' ' << number(e.position.y);
            break;
        case InputEvent::Kind::Key:
            // The word "pad" stands in for the prefix, so a pad event named "Pad A" becomes "pad A
            // down". A pad event whose name lacks the prefix is written as a plain key, and reads
            // back with fromPad false.
            if (e.fromPad && std::string_view(e.name).starts_with(kPadPrefix)) {
                out_ << "pad " << e.name.substr(kPadPrefix.size());
            } else {
                out_ << "key " << e.name;
            }
            out_ << ' ' << upDown(e.down);
            break;
        case InputEvent::Kind::Axis:
            out_ << "axis " << e.name << ' ' << number(e.value);
            break;
        case InputEvent::Kind::PadConnection:
            out_ << "gamepad " << (e.down ? "connected" : "disconnected");
            break;
        case InputEvent::Kind::Screen:
            out_ << "screen " << e.width << ' ' << e.height;
            break;
        case InputEvent::Kind::Focus:
            out_ << "focus " << (e.down ? "gained" : "lost");
            break;
    }
    out_ << '\n';
}

void RecordingWriter::end(std::uint64_t frame) {
    out_ << "end " << frame << '\n';
    out_.flush();
}

// Within a frame the kinds are grouped as scenes, frame time, events. The parser accepts them in
// any order but keeps the order inside each kind.
void writeRecording(std::ostream& out, const Recording& recording) {
    RecordingWriter writer(out);
    writer.start(recording.start);
    for (const RecordedFrame& f : recording.frames) {
        for (const SceneRequest& s : f.scenes) writer.scene(f.number, s);
        if (f.dt) writer.dt(f.number, *f.dt);
        for (const InputEvent& e : f.events) writer.event(f.number, e);
    }
    writer.end(recording.endFrame);
}

// Reading -------------------------------------------------------------------------------------

namespace {

// Dropping '\r' lets a file with Windows line endings parse like any other.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The words of one line, taken from the front; `rest` is what is left, trimmed.
class Words {
  public:
    // Holds views into the line, not copies, so the line's text must outlive this object and the
    // words taken from it.
    explicit Words(std::string_view line) : rest_(trimmed(line)) {}
    // Gives an empty word once nothing is left, which callers take as a missing one. With no blank
    // found, `end` is npos and substr() takes the whole rest.
    std::string_view next() {
        const auto end = rest_.find_first_of(" \t");
        const std::string_view word = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : trimmed(rest_.substr(end));
        return word;
    }
    std::string_view rest() const { return rest_; }
    bool empty() const { return rest_.empty(); }
    // Splits the rest into everything but its last word, and its last word.
    std::pair<std::string_view, std::string_view> lastWord() const {
        // Lets names contain spaces: "Left Shift down" splits into "Left Shift" and "down". A lone
        // word comes back as the last word with an empty first part, which callers report as a
        // missing name. Nothing is consumed, so rest() stays as it was.
        const auto space = rest_.find_last_of(" \t");
        if (space == std::string_view::npos) return {{}, rest_};
        return {trimmed(rest_.substr(0, space)), rest_.substr(space + 1)};
    }

  private:
    std::string_view rest_;
};

// The whole text must be the number: "12x" fails, and so does "-1" for an unsigned type.
// Infinities and NaN are refused for floats, so the range checks further on need not think of
// them.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// Carries only the message; readRecording() catches it and adds the line number.
struct LineError {
    std::string message;
};

// Takes the lines in file order through line(), then finish() once. What a line may be depends on
// the ones before it: the format line, then the start's lines, then frame lines in ascending
// order, then the end line.
class RecordingParser {
  public:
    // Throws LineError for a line that does not belong in a recording.
    void line(std::string_view text);
    // After the last line; throws LineError when the file stopped short.
    Recording finish();

  private:
    void header(std::string_view what, Words& words);
    void frameLine(std::uint64_t frame, std::string_view what, Words& words);
    InputEvent inputEvent(std::string_view what, Words& words) const;
    RecordedFrame& frame(std::uint64_t number);

    Recording recording_;
    // Names of the start lines met so far, to refuse a second one. "pref" and "value" are left
    // out, as they repeat.
    std::set<std::string, std::less<>> headerSeen_;
    bool formatSeen_ = false;
    // Set by the first frame line; from then on "end" is the only line without a frame number that
    // is accepted.
    bool framesBegun_ = false;
    bool ended_ = false;
};

// Being noreturn, it can close a function that returns a value, as in choice().
[[noreturn]] void fail(std::string message) {
    throw LineError{std::move(message)};
}

void expectNoMore(const Words& words) {
    if (!words.empty()) fail("unexpected \"" + std::string(words.rest()) + "\" at the end");
}

// Takes the next word and fails with `what` in the message when it is missing or not a T.
template <class T>
T numberWord(Words& words, const char* what) {
    const std::string_view word = words.next();
    T value{};
    if (word.empty()) fail(std::string("missing ") + what);
    if (!parseNumber(word, value))
        fail(std::string("bad ") + what + " \"" + std::string(word) + "\"");
    return value;
}

bool choice(std::string_view word, const char* yes, const char* no, const char* what) {
    if (word == yes) return true;
    if (word == no) return false;
    fail(std::string("expected ") + yes + " or " + no + " for " + what + ", got \"" +
         std::string(word) + "\"");
}

void RecordingParser::line(std::string_view text) {
    text = trimmed(text);
    // This comes before blank lines and comments are skipped, so nothing may stand above the
    // format line.
    if (!formatSeen_) {
        Words words(text);
        const std::string expected =
            std::string(kReplayFormat) + " " + std::to_string(kReplayVersion);
        if (words.next() != kReplayFormat) fail("not a replay file: expected \"" + expected + "\"");
        const int version = numberWord<int>(words, "format version");
        if (version != kReplayVersion) {
            fail("format version " + std::to_string(version) + " is not " +
                 std::to_string(kReplayVersion) + ", the one this game reads");
        }
        expectNoMore(words);
        formatSeen_ = true;
        return;
    }
    // Skipped ahead of the check on ended_, so blank lines and comments may still follow the end
    // line.
    if (text.empty() || text.front() == '#') return;
    if (ended_) fail("a line after the end line");
    Words words(text);
    const std::string_view first = words.next();
    std::uint64_t frameNumber = 0;
    // The first word decides the kind of line: "12 dt 0.02" belongs to frame 12, while "seed 7"
    // does not start with a number and goes to header().
    if (!parseNumber(first, frameNumber)) {
        header(first, words);
        return;
    }
    if (frameNumber == 0) fail("frames count from 1");
    const std::string_view what = words.next();
    if (what.empty()) fail("nothing recorded after the frame number");
    frameLine(frameNumber, what, words);
}

void RecordingParser::header(std::string_view what, Words& words) {
    RecordingStart& start = recording_.start;
    // Handled before the check on framesBegun_, because the end line comes after the frames. With
    // frame 12 as the last one recorded, "end 12" is accepted and "end 11" is not.
    if (what == "end") {
        const auto last = numberWord<std::uint64_t>(words, "frame count");
        expectNoMore(words);
        if (!recording_.frames.empty() && last < recording_.frames.back().number)
            fail("the end frame is before the last recorded frame");
        recording_.endFrame = last;
        ended_ = true;
        return;
    }
    if (framesBegun_) fail("\"" + std::string(what) + "\" belongs before the first frame line");
    // emplace() reports false for a name that is in the set already, so one call both checks and
    // records it.
    if (what != "pref" && what != "value" && !headerSeen_.emplace(what).second)
        fail("\"" + std::string(what) + "\" is given twice");
    if (what == "seed") {
        start.seed = numberWord<std::uint64_t>(words, "seed");
    } else if (what == "screen") {
        start.screenWidth = numberWord<int>(words, "screen width");
        start.screenHeight = numberWord<int>(words, "screen height");
        if (start.screenWidth < 1 || start.screenHeight < 1) fail("the screen has no size");
    } else if (what == "start-time") {
        start.startUnixMillis = numberWord<std::int64_t>(words, "start time");
    } else if (what == "network") {
        start.online = choice(words.next(), "online", "offline", "the network");
    } else if (what == "pref" || what == "value") {
        // The value is the last word and the name everything before it: "pref best score 12"
        // stores 12 under "best score".
        const auto [key, valueText] = words.lastWord();
        int value = 0;
        if (key.empty()) fail("expected " + std::string(what) + " NAME VALUE");
        if (!parseNumber(valueText, value))
            fail("bad " + std::string(what) + " \"" + std::string(valueText) + "\"");
        (what == "pref" ? start.prefs : start.values).emplace_back(std::string(key), value);
        // lastWord() leaves the words in place, so going on to expectNoMore() would refuse a good
        // line.
        return;
    } else {
        fail("unknown line \"" + std::string(what) + "\"");
    }
    expectNoMore(words);
}

// Finds the entry for a frame or appends it. Lines of one frame follow each other, so comparing
// with the last entry is enough: after frame 5, another 5 joins it, 8 opens a new entry and 4 is
// an error. The reference holds only until the next entry is appended.
RecordedFrame& RecordingParser::frame(std::uint64_t number) {
    auto& frames = recording_.frames;
    if (!frames.empty() && number < frames.back().number)
        fail("frame " + std::to_string(number) + " comes after frame " +
             std::to_string(frames.back().number));
    if (frames.empty() || frames.back().number != number) {
        frames.emplace_back();
        frames.back().number = number;
    }
    return frames.back();
}

void RecordingParser::frameLine(std::uint64_t number, std::string_view what, Words& words) {
    framesBegun_ = true;
    if (what == "dt") {
        const auto seconds = numberWord<float>(words, "frame time");
        expectNoMore(words);
        // Zero is a valid frame time, and so is kLongestDt itself.
        if (seconds < 0.0F || seconds > kLongestDt) fail("a frame time out of range");
        RecordedFrame& f = frame(number);
        if (f.dt) fail("a second frame time for frame " + std::to_string(number));
        f.dt = seconds;
        return;
    }
    if (what == "load" || what == "open") {
        SceneRequest request;
        request.when = what == "load" ? SceneRequest::When::AtFrameEnd : SceneRequest::When::Now;
        request.buildIndex = numberWord<int>(words, "build index");
        expectNoMore(words);
        frame(number).scenes.push_back(request);
        return;
    }
    if (what == "open-file") {
        if (words.empty()) fail("open-file needs a scene file");
        SceneRequest request;
        // The path is the whole rest of the line, so it may contain spaces. The request's other
        // fields keep their defaults.
        request.file = std::string(words.rest());
        frame(number).scenes.push_back(std::move(request));
        return;
    }
    InputEvent event = inputEvent(what, words);
    frame(number).events.push_back(std::move(event));
}

// Sets the fields that belong to the kind of event and leaves the others at their defaults. The
// writer's words and the ones tested here must stay in step, or a recording no longer reads back.
InputEvent RecordingParser::inputEvent(std::string_view what, Words& words) const {
    InputEvent e;
    if (what == "touch") {
        e.kind = InputEvent::Kind::Touch;
        e.id = numberWord<int>(words, "touch id");
        const std::string_view phase = words.next();
        const auto parsed = parseTouchPhase(phase);
        if (!parsed) fail("unknown touch phase \"" + std::string(phase) + "\"");
        e.phase = *parsed;
        e.position.x = numberWord<float>(words, "x");
        e.position.y = numberWord<float>(words, "y");
    } else if (what == "key" || what == "pad") {
        e.kind = InputEvent::Kind::Key;
        // The state is the last word, so key names may contain spaces. As with prefs, the words
        // are not consumed, hence the early return past expectNoMore().
        const auto [name, state] = words.lastWord();
        if (name.empty()) fail(std::string("expected ") + std::string(what) + " NAME down|up");
        e.down = choice(state, "down", "up", "a key");
        e.fromPad = what == "pad";
        // Puts back the prefix that the writer replaced with the word "pad", so "pad A down" is
        // named "Pad A" again.
        e.name = (e.fromPad ? std::string(kPadPrefix) : std::string()) + std::string(name);
        return e;
    } else if (what == "axis") {
        e.kind = InputEvent::Kind::Axis;
        e.name = std::string(words.next());
        if (e.name.empty()) fail("expected axis NAME VALUE");
        e.value = numberWord<float>(words, "axis value");
        if (e.value < -1.0F || e.value > 1.0F) fail("an axis value outside -1..1");
    } else if (what == "gamepad") {
        e.kind = InputEvent::Kind::PadConnection;
        e.down = choice(words.next(), "connected", "disconnected", "the gamepad");
    } else if (what == "screen") {
        e.kind = InputEvent::Kind::Screen;
        e.width = numberWord<int>(words, "screen width");
        e.height = numberWord<int>(words, "screen height");
        if (e.width < 1 || e.height < 1) fail("the screen has no size");
    } else if (what == "focus") {
        e.kind = InputEvent::Kind::Focus;
        e.down = choice(words.next(), "gained", "lost", "the focus");
    } else {
        fail("unknown entry \"" + std::string(what) + "\"");
    }
    expectNoMore(words);
    return e;
}

// A recording without its end line is refused as a whole, even if each line in it was good. The
// result is moved out, so the parser is of no further use afterwards.
Recording RecordingParser::finish() {
    if (!formatSeen_) fail("an empty file, not a replay");
    if (!ended_) fail("no end line: the recording stops short (was the game killed?)");
    return std::move(recording_);
}

}  // namespace

// `error` is written only on failure, so callers should go by the returned value.
std::optional<Recording> readRecording(std::istream& in, ReplayFileError& error) {
    RecordingParser parser;
    std::string text;
    int line = 0;
    try {
        while (std::getline(in, text)) {
            // Counted before parsing, so that a thrown error names the line that caused it,
            // counting from 1.
            ++line;
            parser.line(text);
        }
        ++line;  // a missing end is reported just past the last line
        return parser.finish();
    } catch (const LineError& e) {
        error = ReplayFileError{line, e.message};
        return std::nullopt;
    }
}

std::optional<Recording> loadRecording(const std::filesystem::path& file, ReplayFileError& error) {
    std::ifstream in(file);
    if (!in) {
        error = ReplayFileError{0, "cannot read the file"};
        return std::nullopt;
    }
    return readRecording(in, error);
}

}  // namespace engine
