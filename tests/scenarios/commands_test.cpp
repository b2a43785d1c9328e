// The runner's own commands: each one is there and answers a line of the wrong shape with its
// usage, and a few run on a small scene (a counter script with a field and an operation).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "engine/modules.h"
#include "tests/temp_dir.h"

namespace {

// The script the lines act on: count shows whether an operation ran, and target gives set, get and
// expect a field that holds an object instead of a number.
class Counter : public engine::Script {
  public:
    int count = 0;
    engine::ObjectRef target;
    void bump() { ++count; }
    // Lines reach members by the strings given here, not by the C++ names: "call Box Counter.Bump"
    // runs bump(). A name not listed, such as Counter.size, is answered with "has no field".
    static void reflect(engine::ClassBuilder<Counter>& b) {
        b.field("count", &Counter::count).field("target", &Counter::target);
        b.op("Bump", &Counter::bump);
    }
};

// Each test gets its own engine with two objects: Box, which carries the Counter, and Other, which
// has no script and serves as something for target to point at.
class ScenarioCommands : public ::testing::Test {
  protected:
    // options() runs while eng is being built and reads dir, so dir must stay declared before eng;
    // members are built in declaration order, whatever the initializer list says.
    ScenarioCommands() : eng(options()) {
        engine::registerAllModules(eng);
        eng.types().add<Counter>("Counter");
        eng.scene().createObject("Box").add<Counter>();
        eng.scene().createObject("Other");
    }
    engine::EngineOptions options() {
        engine::EngineOptions o;
        o.dataDir = dir.path();
        return o;
    }
    // Runs the lines; the number of failed lines.
    int run(const std::string& text) {
        // Drops the report of an earlier run, so out holds only what these lines wrote.
        out.str("");
        app::ScenarioRunner runner(eng, out);
        // The second argument names the text in reports: a failure on its second line starts with
        // "t.scn:2:". The runner is new on each call but the engine is not, so changes to the
        // scene last from one call to the next within a test.
        return runner.runText(text, "t.scn");
    }

    testsupport::TempDir dir;
    engine::Engine eng;
    std::ostringstream out;
};

struct UsageCase {
    const char* line;
    const char* usage;
};

class CommandUsage : public ScenarioCommands, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CommandUsage, AWronglyShapedLineFailsWithTheCommandsUsage) {
    EXPECT_EQ(run(GetParam().line), 1);
    // The newline pins the end of the usage, so a longer usage that merely starts with the
    // expected words does not pass.
    EXPECT_NE(out.str().find(std::string("found: usage: ") + GetParam().usage + "\n"),
              std::string::npos)
        << out.str();
}

// The lines are wrong in one of three ways: too few words ("load"), too many ("frames 1 2"), or a
// word outside the allowed set ("expect-kinematic Box maybe"). A new command needs a line here
// with its usage spelled exactly as the runner prints it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandUsage,
    ::testing::Values(UsageCase{"prefs", "prefs set KEY N | prefs get KEY | prefs clear"},
                      UsageCase{"load", "load N"}, UsageCase{"load-file", "load-file PATH"},
                      UsageCase{"frames 1 2", "frames N"}, UsageCase{"run", "run SECONDS"},
                      UsageCase{"call Box", "call OBJ SCRIPT.OP [ARG]"},
                      UsageCase{"set Box Counter.count", "set OBJ SCRIPT.FIELD VALUE"},
                      UsageCase{"get Box", "get OBJ SCRIPT.FIELD"},
                      UsageCase{"expect Box Counter.count ==", "expect OBJ SCRIPT.FIELD OP VALUE"},
                      UsageCase{"expect-param Box x", "expect-param OBJ NAME VALUE"},
                      UsageCase{"expect-text Box", "expect-text OBJ \"TEXT\""},
                      UsageCase{"expect-kinematic Box maybe", "expect-kinematic OBJ true|false"},
                      UsageCase{"expect-playing Box", "expect-playing OBJ true|false"},
                      UsageCase{"expect-active Box yes", "expect-active OBJ true|false"},
                      UsageCase{"expect-enabled Box body", "expect-enabled OBJ KIND true|false"},
                      UsageCase{"expect-pref a", "expect-pref KEY N"},
                      UsageCase{"expect-timescale", "expect-timescale X"},
                      UsageCase{"expect-log", "expect-log \"TEXT\""},
                      UsageCase{"expect-no-log a b", "expect-no-log \"TEXT\""},
                      UsageCase{"expect-event", "expect-event NAME"},
                      UsageCase{"expect-no-event", "expect-no-event NAME"},
                      UsageCase{"touch 1 began 3", "touch ID PHASE X Y"},
                      UsageCase{"key", "key NAME"}, UsageCase{"press", "press OBJ"}));

// Lines that hold (0 failures) and lines that fail with what was found.
struct RunCase {
    const char* name;
    const char* text;
    // Counts failed lines, not lines run: in PrefWrong the set succeeds and only the expect fails,
    // which makes 1.
    int failures;
    const char* found;  // part of the report, or empty
};

// GoogleTest finds this by argument type when it prints a parameter; without it, the output would
// show the struct's raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandRuns : public ScenarioCommands, public ::testing::WithParamInterface<RunCase> {};

TEST_P(CommandRuns, HoldOrReportWhatWasFound) {
    EXPECT_EQ(run(GetParam().text), GetParam().failures) << out.str();
    // Cases with an empty text are judged by the failure count alone.
    if (*GetParam().found != '\0')
        EXPECT_NE(out.str().find(GetParam().found), std::string::npos) << out.str();
}

// In ExpectWrong one Bump leaves count at 1, so ">= 2" fails and the report says "found: 1".
// Objects compare by == but have no order, hence "cannot compare" for "<". The last argument turns
// each case's name into part of the test's name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandRuns,
    ::testing::Values(
        RunCase{"PrefsRoundTrip", "prefs set a 5\nexpect-pref a 5\nprefs get a\n", 0,
                "prefs a = 5\n"},
        RunCase{"PrefWrong", "prefs set a 5\nexpect-pref a 6\n", 1, "t.scn:2: FAILED"},
        RunCase{"CallThenExpect",
                "call Box Counter.Bump\ncall Box Counter.Bump\nexpect Box Counter.count == 2\n", 0,
                ""},
        RunCase{"ExpectWrong", "call Box Counter.Bump\nexpect Box Counter.count >= 2\n", 1,
                "found: 1\n"},
        RunCase{"SetAnObjectField",
                "set Box Counter.target Other\nexpect Box Counter.target == Other\n", 0, ""},
        RunCase{"SetNull", "set Box Counter.target null\nget Box Counter.target\n", 0, "= null"},
        RunCase{"NoSuchOperation", "call Box Counter.Jump\n", 1, "Counter has no operation Jump"},
        RunCase{"NoSuchField", "get Box Counter.size\n", 1, "Counter has no field size"},
        RunCase{"OrderOfWords", "set Box Counter.target Other\nexpect Box Counter.target < x\n", 1,
                "cannot compare"},
        RunCase{"LogSinceTheMark", "mark\nexpect-no-log \"never written\"\n", 0, ""},
        RunCase{"UnknownCommand", "jump\n", 1, "unknown command \"jump\""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
