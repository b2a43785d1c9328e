/*
 * Runs script operations by name and turns their failures into log lines. callScript and
 * sendToScripts both end in callOperation, which finds the operation in the target's class info
 * and runs it inside guarded. A missing script is different: callScript throws outside that
 * boundary, which ends the caller's handler.
 */
#include "engine/core/dispatch.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

// Builds one line from the object's path, then for example "Door.Open: no such operation".
void reportHandlerError(const Component& target, std::string_view handler, std::string_view what) {
    std::string line = target.object().path();
    line += ' ';
    line += target.className();
    line += '.';
    line += handler;
    line += ": ";
    line += what;
    target.engine().log().error(line);
}

bool callOperation(Component& target, std::string_view op, OpArgs args) {
    const OpInfo* info = target.classInfo().op(op);
    if (!info) {
        reportHandlerError(target, op, "no such operation");
        return false;
    }
    return guarded(target, op, [&] { info->call(target, args); });
}

void callScript(SceneObject& object, std::string_view className, std::string_view op, OpArgs args) {
    Component* script = object.findByClassOrKind(className);
    if (!script) throw SceneError("no " + std::string(className) + " on " + object.path());
    // The result is dropped, so the caller carries on even when the operation failed.
    callOperation(*script, op, args);
}

void callScript(SceneObject& object, std::string_view className, std::string_view op,
                const Value& arg) {
    callScript(object, className, op, OpArgs(&arg, 1));
}

int sendToScripts(SceneObject& object, std::string_view op, OpArgs args) {
    int found = 0;
    // Copy: an operation may add or remove components.
    std::vector<Component*> targets;
    for (const auto& c : object.components()) {
        if (c->classInfo().isScript && c->live() && c->classInfo().op(op))
            targets.push_back(c.get());
    }
    for (Component* c : targets) {
        // An operation run earlier in this loop may have switched this script off; it is then
        // neither called nor counted.
        if (!c->live()) continue;
        // Counted before the call, so an operation that fails still counts as found.
        ++found;
        callOperation(*c, op, args);
    }
    return found;
}

}  // namespace engine
