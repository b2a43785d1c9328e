#pragma once
// The error boundary around every call from the engine into a script or component: a
// SceneError (or any other exception) becomes one error line naming object, class, handler and
// the missing part, and the frame goes on.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/type_registry.h"

namespace engine {

class Component;
class SceneObject;

void reportHandlerError(const Component& target, std::string_view handler, std::string_view what);

template <class F>
bool guarded(const Component& target, std::string_view handler, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        reportHandlerError(target, handler, e.what());
    } catch (...) {
        reportHandlerError(target, handler, "unknown error");
    }
    return false;
}

// Calls operation `op` on `target` by name, inside the boundary. Logs an error when the class
// has no such operation. Returns whether the operation ran without error.
bool callOperation(Component& target, std::string_view op, OpArgs args = {});

// Calls `op` on the script of class `className` on `object`, for scripts that reach scripts of
// other subsystems by name. A missing script throws SceneError, so the calling handler stops
// with one error line; an error inside `op` is logged by `op`'s own boundary.
void callScript(SceneObject& object, std::string_view className, std::string_view op,
                OpArgs args = {});
void callScript(SceneObject& object, std::string_view className, std::string_view op,
                const Value& arg);

// Calls `op` on every live script of `object` that has it, as animation events and buttons do;
// returns how many scripts had it.
int sendToScripts(SceneObject& object, std::string_view op, OpArgs args = {});

}  // namespace engine
