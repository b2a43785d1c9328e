#pragma once
// How a script reaches the rest of its scene: the objects behind its scene references, the
// scripts on them (by C++ type, or by class name for those it only names), their fields by
// name, the single instance of a service script, and calls into other scripts' C++ members.
// Every lookup that fails throws SceneError naming the missing part, so the calling handler
// stops with one error line while the steps already taken stand; a call into another script
// runs inside the same boundary as a call by name, so an error inside the callee is logged
// under the callee's operation and the caller goes on.
//
// A callee is either a script class of the caller's own subsystem or a small interface in
// game/common that the callee implements, naming the class it is bound as in `kScriptName`
// (subsystems do not link each other, and the director is called from all of them).
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/dispatch.h"
#include "engine/core/engine.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"

namespace game {

// Scene references ------------------------------------------------------------------------
// The object behind a scene reference field; throws SceneError naming the field when unset.
engine::SceneObject& require(const engine::ObjectRef& ref, std::string_view field);
// Entry `index` of an array field; throws SceneError for an index past the array or an unset
// entry.
engine::SceneObject& at(const std::vector<engine::ObjectRef>& list, std::size_t index,
                        std::string_view field);

// Scripts by class name -------------------------------------------------------------------
// The script of class (or the component of kind) `className` on `object`.
engine::Component& scriptOn(engine::SceneObject& object, std::string_view className);

// Fields by name --------------------------------------------------------------------------
engine::Value scriptField(const engine::Component& script, std::string_view field);
void setScriptField(engine::Component& script, std::string_view field, const engine::Value& value);
engine::Value scriptField(engine::SceneObject& object, std::string_view className,
                          std::string_view field);
void setScriptField(engine::SceneObject& object, std::string_view className, std::string_view field,
                    const engine::Value& value);

// Service scripts -------------------------------------------------------------------------
// The first live script of `className` in the scene; throws SceneError when there is none.
engine::Component& requireInstance(const engine::Scene& scene, std::string_view className);

// Scripts by C++ type ---------------------------------------------------------------------
namespace detail {

// The name a script type is bound as: an interface says it, a script class is looked up.
template <class T>
std::string scriptNameOf(const engine::Scene& scene) {
    if constexpr (requires { T::kScriptName; }) {
        return std::string(T::kScriptName);
    } else {
        const engine::ClassInfo* info = scene.engine().types().find(typeid(T));
        return info ? info->name : std::string(typeid(T).name());
    }
}

template <class T>
engine::Component& componentOf(T& script) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        return script;
    } else {
        return dynamic_cast<engine::Component&>(script);
    }
}

}  // namespace detail

// The script of type T (a script class or an interface) on `object`.
template <class T>
T& scriptOn(engine::SceneObject& object) {
    if (T* script = object.find<T>()) return *script;
    throw engine::SceneError("no " + detail::scriptNameOf<T>(object.scene()) + " on " +
                             object.path());
}

// The live service script of type T (an interface naming its class).
template <class T>
T& requireInstance(const engine::Scene& scene) {
    engine::Component& found = requireInstance(scene, T::kScriptName);
    if (T* typed = dynamic_cast<T*>(&found)) return *typed;
    throw engine::SceneError("no " + std::string(T::kScriptName) + " instance");
}

// Calls `member` on `script` inside the boundary; returns whether it ran without error.
template <class T, class M, class... A>
bool callOn(T& script, M member, A&&... args) {
    return engine::callMember(detail::componentOf(script), script, member,
                              std::forward<A>(args)...);
}

// Calls `member` on the script of type T on `object`; a missing script throws SceneError.
template <class T, class... P, class... A>
bool call(engine::SceneObject& object, void (T::*member)(P...), A&&... args) {
    return callOn(scriptOn<T>(object), member, std::forward<A>(args)...);
}

// The same, on the object behind the scene reference `field`.
template <class T, class... P, class... A>
bool call(const engine::ObjectRef& ref, std::string_view field, void (T::*member)(P...),
          A&&... args) {
    return call(require(ref, field), member, std::forward<A>(args)...);
}

// Calls `member` on the live service script of type T; a missing one throws SceneError.
template <class T, class... P, class... A>
bool callInstance(const engine::Scene& scene, void (T::*member)(P...), A&&... args) {
    return callOn(requireInstance<T>(scene), member, std::forward<A>(args)...);
}

}  // namespace game
