#pragma once
// The scenario runner's own commands, in groups; each group adds its commands to a runner.
namespace app {

class ScenarioRunner;

// prefs, load, load-file, frames, run, mark.
void addFlowCommands(ScenarioRunner& runner);
// call, set, get, expect, expect-param, expect-text, expect-kinematic, expect-playing.
void addFieldCommands(ScenarioRunner& runner);
// expect-active, expect-enabled, expect-pref, expect-timescale.
void addStateCommands(ScenarioRunner& runner);
// expect-log, expect-no-log, expect-event, expect-no-event: what was written since the mark.
void addRecordCommands(ScenarioRunner& runner);
// touch, key, press: input through the same queue as a finger or a keyboard.
void addInputCommands(ScenarioRunner& runner);

}  // namespace app
