// Recording a run's input and playing it back: the replay must show the recorded run frame by
// frame, and a damaged file must be refused with its line.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/module.h"
#include "engine/net/reachability.h"
#include "engine/persist/int_store.h"
#include "engine/persist/module.h"
#include "engine/replay/input_recording.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/start_values.h"
#include "tests/temp_dir.h"

using engine::InputEvent;
using engine::TouchPhase;

namespace {

// Leaves kind alone, since an InputEvent is a touch unless told otherwise.
InputEvent touch(int id, TouchPhase phase, float x, float y) {
    InputEvent e;
    e.id = id;
    e.phase = phase;
    e.position = {x, y};
    return e;
}

InputEvent key(const std::string& name, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.name = name;
    e.down = down;
    return e;
}

// A pad button travels as a key event with "Pad " before its name, so button a becomes "Pad a",
// which is the name frameState asks for. The fromPad flag is kept apart from the name: the
// round-trip test below also writes a key called "Pad x" without it.
InputEvent padButton(const std::string& button, bool down) {
    InputEvent e = key("Pad " + button, down);
    e.fromPad = true;
    return e;
}

InputEvent axis(const std::string& name, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::Axis;
    e.name = name;
    e.value = value;
    return e;
}

// The down field doubles as the connected state; focus() uses it the same way.
InputEvent padConnected(bool connected) {
    InputEvent e;
    e.kind = InputEvent::Kind::PadConnection;
    e.down = connected;
    return e;
}

InputEvent screen(int width, int height) {
    InputEvent e;
    e.kind = InputEvent::Kind::Screen;
    e.width = width;
    e.height = height;
    return e;
}

InputEvent focus(bool focused) {
    InputEvent e;
    e.kind = InputEvent::Kind::Focus;
    e.down = focused;
    return e;
}

// Everything a script can read of one frame.
std::string frameState(engine::Engine& engine) {
    // As text, two frames compare with == and a mismatch prints in readable form. The stream
    // writes six significant digits, so smaller differences do not show up here.
    const engine::Input& in = engine.service<engine::Input>();
    const engine::FrameTime& now = engine.clock().now();
    std::ostringstream s;
    s << "frame " << now.frame << " dt " << now.unscaledDt << " t " << now.unscaledTime << " scene "
      << engine.scene().name() << " screen " << in.screenWidth() << "x" << in.screenHeight()
      << (in.focused() ? " focused" : " away") << " |";
    for (const engine::Touch& t : in.touches()) {
        s << ' ' << t.id << ':' << engine::touchPhaseName(t.phase) << '@' << t.position.x << ','
          << t.position.y << " d" << t.delta.x << ',' << t.delta.y;
    }
    // -1 stands for a frame without a primary touch; reading its id unchecked would follow a null
    // pointer.
    s << " | primary " << (in.primary() ? in.primary()->id : -1)
      << (in.pointerPressed() ? " P" : "") << (in.pointerReleased() ? " R" : "") << " |";
    // These are the keys that kSteps uses, and a key added there must be added here to be
    // compared. The marks are + for held, p for pressed and r for released, so the first frame of
    // a press reads "W+p".
    for (const char* k : {"W", "Left Shift", "Pad a"}) {
        s << ' ' << k << (in.keyHeld(k) ? "+" : "") << (in.keyPressed(k) ? "p" : "")
          << (in.keyReleased(k) ? "r" : "");
    }
    s << " | pad " << in.gamepadAxis("leftx") << (in.gamepadConnected() ? " on" : " off")
      << (in.gamepadInUse() ? " used" : "");
    return s.str();
}

// A small game: the input service, the persisted store, a network answer and a build list of
// two scenes whose loader only names the scene.
struct Game {
    Game(const std::filesystem::path& dataDir, engine::NetworkReachability network,
         engine::EngineOptions options = {})
        : engine([&] {
              // The engine is a member built in the initialiser list, so the folder has to be put
              // into the options here, before the constructor's body runs.
              options.dataDir = dataDir;
              return options;
          }()) {
        engine::registerPersistModule(engine);
        engine::registerInputModule(engine);
        // The answer is fixed by the caller, so a recorded run and its replay can be started with
        // opposite ones.
        engine.addService(std::make_unique<engine::Network>([network] { return network; }));
        engine.setBuildList({"menu.json", "farm.json"});
        // Reads no file, so the two scenes need not exist on disk. Each load puts in one object
        // named after the file and reports success.
        engine.setSceneFileLoader([](engine::Scene& scene, const std::filesystem::path& file) {
            scene.createObject(file.stem().string());
            return true;
        });
    }
    engine::Input& input() { return engine.service<engine::Input>(); }
    engine::Engine engine;
};

// What reaches the queue before each frame, and how long the frame is.
struct Step {
    std::vector<InputEvent> before;
    float dt = engine::kFixedStep;
};

// The steps mix touches, keys, pad, screen and focus with uneven frame lengths, so a replay that
// loses any of these differs in some frame's text. Steps without events still count as frames. The
// expected states are never written down; they come from the recorded run itself.
const std::vector<Step> kSteps = {
    // A tap between two frames: "began" in this frame, "ended" in the next.
    {{touch(1, TouchPhase::Began, 100, 100), touch(1, TouchPhase::Ended, 100, 100),
      key("W", true)}},
    {{}, 0.021F},
    {{touch(2, TouchPhase::Began, 1500, 500), axis("leftx", 0.8F), padButton("a", true)}},
    // Two moves merge into one; the window runs a slow frame.
    {{touch(2, TouchPhase::Moved, 1520, 500), touch(2, TouchPhase::Moved, 1560, 510),
      padButton("a", false), key("W", false)},
     0.0333F},
    {{screen(1280, 720), touch(2, TouchPhase::Ended, 1560, 510), focus(false)}},
    // A key tapped between frames, and the pad pulled out.
    {{key("Left Shift", true), key("Left Shift", false), focus(true), padConnected(false)}},
    {{}},
    {{}, 0.25F},
};
// Between these frames the runner asks for the farm (loaded at the end of the next frame).
constexpr size_t kLoadBeforeStep = 4;

class Replay : public ::testing::Test {
  protected:
    // Plays kSteps on `run` and returns the state after each frame.
    std::vector<std::string> playSteps(Game& run) {
        // The order within a step matters: the load request and the events must be in place before
        // runFrame, and the state is read before the next step changes it. Index 4 is the fifth
        // frame, which still shows the menu in flight and ends with the farm.
        std::vector<std::string> states;
        for (size_t i = 0; i < kSteps.size(); ++i) {
            if (i == kLoadBeforeStep) run.engine.requestLoad(1);
            for (const InputEvent& e : kSteps[i].before) run.input().inject(e);
            run.engine.runFrame(kSteps[i].dt);
            states.push_back(frameState(run.engine));
        }
        return states;
    }

    // Each step() plays one recorded frame and returns false once none is left, so the result has
    // one entry per frame. A replay that stops early or runs on therefore fails the comparison by
    // its length alone.
    std::vector<std::string> replay(Game& run, engine::Recording recording) {
        engine::ReplayPlayer player(run.engine, std::move(recording));
        std::vector<std::string> states;
        while (player.step()) states.push_back(frameState(run.engine));
        return states;
    }

    // A failed read is reported with the file, line and message, and an empty recording is
    // returned, so the caller's checks go on without touching an empty optional.
    engine::Recording readBack() {
        engine::ReplayFileError error;
        auto recording = engine::loadRecording(file, error);
        EXPECT_TRUE(recording) << file.string() << ":" << error.line << ": " << error.message;
        return recording ? *recording : engine::Recording{};
    }

    // Must stay ahead of file, whose initialiser uses it: members are built in the order they are
    // declared.
    testsupport::TempDir dir{"bb-replay"};
    std::filesystem::path file = dir / "run.replay";
};

TEST_F(Replay, AFreshEngineSeesEveryRecordedFrameAsTheRunDid) {
    std::vector<std::string> recorded;
    {
        engine::EngineOptions options;
        options.seed = 42;
        options.startUnixMillis = 1'700'000'000'000;
        Game run(dir / "recorded", engine::NetworkReachability::Reachable, options);
        // Set before the recording starts, so it belongs to the state the run began with and is
        // expected back in start.prefs.
        run.engine.service<engine::IntStore>().set("currentMission", 3);
        // Registers a value kept outside the int store through a getter and a setter. Recording
        // only has to read it, so the setter does nothing here.
        engine::StartValues::of(run.engine)
            .add(
                "consent", [] { return 2; }, [](int) {});
        ASSERT_TRUE(engine::InputRecording::start(run.engine, file));
        // Comes after start(), so the load is part of the recording. The replaying engine below
        // never calls loadNow, and shows the menu only if the recording brings it there.
        run.engine.loadNow(0);
        recorded = playSteps(run);
    }  // the end line is written as the engine goes

    const engine::Recording recording = readBack();
    // One frame for each step, 8 in all, counting those in which nothing was queued.
    EXPECT_EQ(recording.endFrame, kSteps.size());
    EXPECT_EQ(recording.start.seed, 42U);
    EXPECT_EQ(recording.start.startUnixMillis, 1'700'000'000'000);
    EXPECT_EQ(recording.start.online, true);
    EXPECT_EQ(recording.start.prefs,
              (std::vector<std::pair<std::string, int>>{{"currentMission", 3}}));
    EXPECT_EQ(recording.start.values, (std::vector<std::pair<std::string, int>>{{"consent", 2}}));
    // Events are kept with the frame that applied them, not the one they were queued for.
    ASSERT_GE(recording.frames.size(), 2U);
    EXPECT_EQ(recording.frames[0].number, 1U);
    EXPECT_EQ(recording.frames[0].events.front(), touch(1, TouchPhase::Began, 100, 100));
    EXPECT_EQ(recording.frames[1].number, 2U);
    EXPECT_EQ(recording.frames[1].events.front(), touch(1, TouchPhase::Ended, 100, 100));

    // Another machine: an empty store, no network, a screen the engine was not made for.
    engine::EngineOptions base;
    // With the empty store and the missing network, this makes the second engine differ from the
    // recorded run in its starting state, so equal frames can only come from the recording.
    base.screenWidth = 800;
    base.screenHeight = 600;
    Game fresh(dir / "replayed", engine::NetworkReachability::NotReachable,
               engine::engineOptionsFor(recording, base));
    int consent = 0;
    // Here the setter matters: the replay has to push the recorded 2 through it into consent,
    // which starts at 0. It is registered before the replay begins, so that there is something to
    // receive the value.
    engine::StartValues::of(fresh.engine)
        .add(
            "consent", [&] { return consent; }, [&](int v) { consent = v; });
    EXPECT_EQ(fresh.engine.options().seed, 42U);
    // Compares all 8 frames as text, including the scene change, the deferred end of the tap and
    // each frame's length.
    EXPECT_EQ(replay(fresh, recording), recorded);
    EXPECT_EQ(fresh.engine.service<engine::IntStore>().get("currentMission"), 3);
    EXPECT_EQ(consent, 2) << "stored values outside the store are put back too";
    EXPECT_TRUE(fresh.engine.service<engine::Network>().reachable())
        << "the recorded network answer holds during the replay";
    // Five steps use the fixed step and the others add 0.021, 0.0333 and 0.25 s. The engine's time
    // of day must have moved by that sum, rounded to whole milliseconds, and not by the real time
    // the test took.
    double seconds = 0.0;
    for (const Step& step : kSteps) seconds += step.dt;
    EXPECT_EQ(fresh.engine.unixMillis(), 1'700'000'000'000 + std::llround(seconds * 1000.0))
        << "the replay's time of day goes on from the recorded start";
}

TEST_F(Replay, AnEngineMadeForAnotherScreenTakesTheRecordedOne) {
    {
        Game run(dir / "recorded", engine::NetworkReachability::Reachable);
        ASSERT_TRUE(engine::InputRecording::start(run.engine, file));
        // This point lies outside a 640x480 screen, so the replay below makes sense only at the
        // recorded size.
        run.input().inject(touch(1, TouchPhase::Began, 1800, 1000));
        run.engine.runFrame(engine::kFixedStep);
    }
    engine::Recording recording = readBack();
    engine::EngineOptions small;
    small.screenWidth = 640;
    small.screenHeight = 480;
    // The options go in as they are, without engineOptionsFor, so the player itself has to put the
    // recorded screen in place.
    Game fresh(dir / "replayed", engine::NetworkReachability::Reachable, small);
    engine::ReplayPlayer player(fresh.engine, std::move(recording));
    ASSERT_TRUE(player.step());
    EXPECT_EQ(fresh.input().screenWidth(), 1920);
    EXPECT_EQ(fresh.input().screenHeight(), 1080);
    ASSERT_NE(fresh.input().touch(1), nullptr);
    EXPECT_FALSE(player.step()) << "one recorded frame, then the replay is over";
}

TEST_F(Replay, ARecordingStartsBeforeTheFirstFrame) {
    Game run(dir / "late", engine::NetworkReachability::Reachable);
    // One frame is enough for a refusal: a recording begun now would lack what happened in it, and
    // a replay could not rebuild the state it left.
    run.engine.runFrame(engine::kFixedStep);
    std::string error;
    // A refusal is a null result with the reason in the optional error text.
    EXPECT_EQ(engine::InputRecording::start(run.engine, file, &error), nullptr);
    EXPECT_NE(error.find("before the first frame"), std::string::npos) << error;
}

TEST_F(Replay, FinishWritesTheEndAndStopsRecording) {
    Game run(dir / "run", engine::NetworkReachability::Reachable);
    // The pointer is not owned here: the recording lives with the engine, and the first test above
    // ignores the result altogether.
    engine::InputRecording* recording = engine::InputRecording::start(run.engine, file);
    ASSERT_NE(recording, nullptr);
    run.input().injectKey("W", true);
    run.engine.runFrame(engine::kFixedStep);
    recording->finish();
    // This release and its frame come after finish(), so the file must end at frame 1 and hold the
    // press alone.
    run.input().injectKey("W", false);
    run.engine.runFrame(engine::kFixedStep);
    const engine::Recording back = readBack();
    EXPECT_EQ(back.endFrame, 1U);
    ASSERT_EQ(back.frames.size(), 1U);
    EXPECT_EQ(back.frames[0].events, (std::vector<InputEvent>{key("W", true)}));
}

TEST(ReplayFile, EveryEntryReadsBackAsWritten) {
    // Holds values that a text format can easily lose: names with spaces, a negative number, and
    // floats such as 1/3 that have no exact decimal form. The final comparison is exact, so floats
    // must be written with enough digits to read back unchanged.
    engine::Recording r;
    r.start.seed = 9;
    r.start.screenWidth = 1280;
    r.start.screenHeight = 720;
    r.start.startUnixMillis = 1'700'000'000'123;
    r.start.online = false;
    r.start.prefs = {{"currentMission", 7}, {"key with spaces", -2}};
    r.start.values = {{"ads-consent", 1}};
    engine::RecordedFrame first;
    first.number = 1;
    // A load is named either by path, with index -1, or by build index with an empty path, as in
    // the later frame. The path contains a space, so reading it cannot stop at the first word.
    first.scenes = {{engine::SceneRequest::When::Now, -1, "scenes/my yard.json"}};
    first.events = {touch(0, TouchPhase::Cancelled, 0.1F, 1.0F / 3.0F), key("Left Shift", true),
                    padButton("dpup", true), axis("righty", -0.999F)};
    engine::RecordedFrame later;
    // Frame numbers may leave gaps: nothing is noted for frames 2 to 16, and the end frame 20
    // carries the run past its last entry.
    later.number = 17;
    later.dt = 0.016666668F;
    later.scenes = {{engine::SceneRequest::When::AtFrameEnd, 1, {}},
                    {engine::SceneRequest::When::Now, 0, {}}};
    later.events = {padConnected(true), screen(1, 1), focus(false), key("Pad x", false)};
    r.frames = {first, later};
    r.endFrame = 20;

    std::stringstream text;
    engine::writeRecording(text, r);
    engine::ReplayFileError error;
    const auto back = engine::readRecording(text, error);
    ASSERT_TRUE(back) << error.line << ": " << error.message << "\n" << text.str();
    EXPECT_EQ(*back, r) << text.str();
}

// One damaged file: its text, the line the error must point at, counted from 1, and a part of the
// message.
struct BadFile {
    const char* name;
    const char* text;
    int line;
    const char* says;
};

// Shows the case's name in the test output instead of the struct's raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class BadReplayFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadReplayFiles, AreRefusedWithTheirLine) {
    std::istringstream in(GetParam().text);
    engine::ReplayFileError error;
    EXPECT_FALSE(engine::readRecording(in, error));
    EXPECT_EQ(error.line, GetParam().line) << error.message;
    EXPECT_NE(error.message.find(GetParam().says), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadReplayFiles,
    ::testing::Values(
        BadFile{"Empty", "", 1, "empty"},
        BadFile{"NotAReplay", "seed 1\nend 0\n", 1, "not a replay"},
        BadFile{"NewerVersion", "barnbreak-replay 2\nend 0\n", 1, "version 2"},
        BadFile{"Truncated", "barnbreak-replay 1\nseed 1\n3 key W down\n", 4, "no end line"},
        BadFile{"UnknownEntry", "barnbreak-replay 1\n\n# fine\n2 jump\nend 5\n", 4, "jump"},
        BadFile{"UnknownPhase", "barnbreak-replay 1\n1 touch 1 pressed 3 4\nend 1\n", 2, "pressed"},
        BadFile{"BadNumber", "barnbreak-replay 1\n1 touch 1 began 3,5 4\nend 1\n", 2, "3,5"},
        BadFile{"MissingWord", "barnbreak-replay 1\n1 touch 1 began 3\nend 1\n", 2, "missing y"},
        BadFile{"ExtraWord", "barnbreak-replay 1\n1 screen 800 600 2\nend 1\n", 2, "\"2\""},
        BadFile{"KeyWithoutState", "barnbreak-replay 1\n1 key W\nend 1\n", 2, "key NAME"},
        BadFile{"FramesGoBack", "barnbreak-replay 1\n5 key W down\n4 key W up\nend 5\n", 3,
                "after frame 5"},
        BadFile{"FrameZero", "barnbreak-replay 1\n0 key W down\nend 1\n", 2, "from 1"},
        BadFile{"HeaderAfterFrames", "barnbreak-replay 1\n1 key W down\nseed 4\nend 1\n", 3,
                "before the first frame"},
        BadFile{"TwiceGiven", "barnbreak-replay 1\nseed 4\nseed 5\nend 1\n", 3, "twice"},
        BadFile{"AxisOutOfRange", "barnbreak-replay 1\n1 axis leftx 1.5\nend 1\n", 2, "-1..1"},
        BadFile{"SecondDt", "barnbreak-replay 1\n1 dt 0.02\n1 dt 0.03\nend 1\n", 3, "second"},
        BadFile{"EndBeforeLastFrame", "barnbreak-replay 1\n9 key W down\nend 3\n", 3, "before"},
        BadFile{"LineAfterEnd", "barnbreak-replay 1\nend 3\n4 key W down\n", 3, "after the end"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(ReplayFile, AFileThatCannotBeReadSaysSo) {
    engine::ReplayFileError error;
    EXPECT_FALSE(engine::loadRecording("/nonexistent/run.replay", error));
    // Lines count from 1, so 0 says that the trouble is with the file as a whole and not with a
    // line in it.
    EXPECT_EQ(error.line, 0);
    EXPECT_FALSE(error.message.empty());
}

}  // namespace
