#pragma once
// The error boundary around every call from the engine into a script or component: a
// SceneError (or any other exception) becomes one error line naming object, class, handler and
// the missing part, and the frame goes on.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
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

// Calls the C++ member `member` of `self` (the script `target`, or an interface of it) inside the
// same boundary as a call by name: an error inside it is logged under the operation name the
// member is bound to, so the line reads as the call by name would have written it. Returns
// whether the member ran without error.
template <class Self, class M, class... A>
bool callMember(Component& target, Self& self, M member, A&&... args) {
    const auto handler = [&]() -> std::string_view {
        const OpInfo* bound = target.classInfo().opBoundTo(member);
        return bound ? std::string_view(bound->name) : std::string_view("(unbound member)");
    };
    try {
        (self.*member)(std::forward<A>(args)...);
        return true;
    } catch (const std::exception& e) {
        reportHandlerError(target, handler(), e.what());
    } catch (...) {
        reportHandlerError(target, handler(), "unknown error");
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
