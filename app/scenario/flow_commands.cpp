#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>

#include "app/scenario/builtin_commands.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/engine.h"
#include "engine/persist/int_store.h"

namespace app {

namespace {

void prefs(CommandContext& c) {
    auto& store = c.engine.service<engine::IntStore>();
    if (c.args.size() == 3 && c.args[0].text == "set") {
        store.set(c.args[1].text, wholeInt(c.args[2]));
    } else if (c.args.size() == 2 && c.args[0].text == "get") {
        c.out << "prefs " << c.args[1].text << " = " << store.get(c.args[1].text) << "\n";
    } else if (c.args.size() == 1 && c.args[0].text == "clear") {
        store.deleteAll();
    } else {
        c.usage("prefs set KEY N | prefs get KEY | prefs clear");
    }
}

void load(CommandContext& c) {
    if (c.args.size() != 1) return c.usage("load N");
    c.engine.requestLoad(wholeInt(c.args[0]));
    // The load happens at the end of the first frame; the second is the new scene's.
    c.runner.advance(2);
}

// Fixture scenes outside the build list: a path relative to the scenario file.
void loadFile(CommandContext& c) {
    if (c.args.size() != 1) return c.usage("load-file PATH");
    const std::filesystem::path file = c.runner.baseDir() / c.args[0].text;
    if (!c.engine.loadFile(file)) c.fail("could not load " + file.string());
    c.runner.advance(1);
}

void frames(CommandContext& c) {
    if (c.args.size() != 1) return c.usage("frames N");
    const int frames = wholeInt(c.args[0]);
    if (frames < 0) return c.fail("a run cannot go back in time");
    c.runner.advance(frames);
}

void run(CommandContext& c) {
    if (c.args.size() != 1) return c.usage("run SECONDS");
    const double count = std::round(wholeNumber(c.args[0]) * 60.0);
    // Checked before the conversion: a count outside int's range has no int value.
    if (count < 0.0) return c.fail("a run cannot go back in time");
    if (count > std::numeric_limits<int>::max()) return c.fail("too long a run");
    c.runner.advance(static_cast<int>(count));
}

void mark(CommandContext& c) {
    c.runner.mark();
}

}  // namespace

void addFlowCommands(ScenarioRunner& runner) {
    runner.addCommand("prefs", prefs);
    runner.addCommand("load", load);
    runner.addCommand("load-file", loadFile);
    runner.addCommand("frames", frames);
    runner.addCommand("run", run);
    runner.addCommand("mark", mark);
}

}  // namespace app
