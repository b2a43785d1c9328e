/*
 * Checks engine state at the moment a command runs: whether an object is active, whether a
 * component is enabled, a stored integer and the clock's time scale. The handlers run no frames,
 * so a scenario must step the engine first if a change needs one. A mismatch is recorded through
 * CommandContext and the scenario goes on.
 */
#include <cmath>
#include <string>

#include "app/scenario/builtin_commands.h"
#include "app/scenario/field_values.h"
#include "app/scenario/object_path.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/engine.h"
#include "engine/persist/int_store.h"

namespace app {

namespace {

// Inactive objects are not found by name, so they are looked up by path as well.
engine::SceneObject* activeOrNot(CommandContext& c, std::string& error) {
    // Only this lookup fills error; findByPath gives no reason, so callers report this one when
    // both find nothing.
    engine::SceneObject* o = resolveObjectPath(c.engine.scene(), c.args[0].text, error);
    return o ? o : c.engine.scene().findByPath(c.args[0].text);
}

void expectActive(CommandContext& c) {
    bool wanted = false;
    if (c.args.size() != 2 || !parseBool(c.args[1], wanted))
        return c.usage("expect-active OBJ true|false");
    std::string error;
    engine::SceneObject* o = activeOrNot(c, error);
    if (!o) {
        if (!wanted) return;  // nothing by that name is active
        return c.fail(error);
    }
    if (o->activeInScene() != wanted) c.fail(o->activeInScene() ? "active" : "inactive");
}

void expectEnabled(CommandContext& c) {
    bool wanted = false;
    if (c.args.size() != 3 || !parseBool(c.args[2], wanted))
        return c.usage("expect-enabled OBJ KIND true|false");
    std::string error;
    engine::SceneObject* o = activeOrNot(c, error);
    // Fails even when false is wanted, unlike expectActive, because without an object there is no
    // component to read.
    if (!o) return c.fail(error);
    engine::Component* comp = o->findByClassOrKind(c.args[1].text);
    if (!comp) return c.fail("no " + c.args[1].text + " on " + o->path());
    if (comp->enabled() != wanted) c.fail(comp->enabled() ? "enabled" : "disabled");
}

void expectPref(CommandContext& c) {
    if (c.args.size() != 2) return c.usage("expect-pref KEY N");
    const int found = c.engine.service<engine::IntStore>().get(c.args[0].text);
    if (found != wholeInt(c.args[1])) c.fail(std::to_string(found));
}

void expectTimescale(CommandContext& c) {
    if (c.args.size() != 1) return c.usage("expect-timescale X");
    const float found = c.engine.clock().timeScale();
    // The clock's value is a float and the expected one a double; 0.3 differs between the two by
    // about 1e-8, so an exact test would fail.
    if (std::abs(found - wholeNumber(c.args[0])) > kTolerance) c.fail(std::to_string(found));
}

}  // namespace

void addStateCommands(ScenarioRunner& runner) {
    runner.addCommand("expect-active", expectActive);
    runner.addCommand("expect-enabled", expectEnabled);
    runner.addCommand("expect-pref", expectPref);
    runner.addCommand("expect-timescale", expectTimescale);
}

}  // namespace app
