/*
 * Turns the scenario's touch, key and press commands into injected input. touch and key run no
 * frame themselves, so the game reacts only once a later command advances it, while press plays
 * the two frames it needs.
 */
#include <string>

#include "app/scenario/builtin_commands.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

void touch(CommandContext& c) {
    if (c.args.size() != 4) return c.usage("touch ID PHASE X Y");
    const auto phase = engine::parseTouchPhase(c.args[1].text);
    if (!phase) return c.fail("unknown touch phase \"" + c.args[1].text + "\"");
    // X and Y may be fractions; the id must be a whole number.
    c.engine.service<engine::Input>().injectTouch(
        wholeInt(c.args[0]), *phase,
        engine::Vec2{static_cast<float>(wholeNumber(c.args[2])),
                     static_cast<float>(wholeNumber(c.args[3]))});
}

void key(CommandContext& c) {
    if (c.args.size() != 1) return c.usage("key NAME");
    auto& input = c.engine.service<engine::Input>();
    // Down and up go in together with no frame between, so this is a tap and cannot hold a key.
    input.injectKey(c.args[0].text, true);
    input.injectKey(c.args[0].text, false);
}

void press(CommandContext& c) {
    if (c.args.size() != 1) return c.usage("press OBJ");
    engine::SceneObject* o = c.object(c.args[0].text);
    if (!o) return;
    // Checked before advancing, so a failed press costs no frames.
    if (!engine::pressButton(c.engine, *o))
        return c.fail("no button on an active canvas at " + o->path());
    c.runner.advance(2);  // the finger goes down in the first frame and lifts in the second
}

}  // namespace

void addInputCommands(ScenarioRunner& runner) {
    runner.addCommand("touch", touch);
    runner.addCommand("key", key);
    runner.addCommand("press", press);
}

}  // namespace app
