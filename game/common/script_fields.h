#pragma once
// Scripts of other subsystems reached by class name on a scene object, and their public fields
// read and written by name. A missing script or field throws SceneError, so the calling handler
// stops with one error line while the steps already taken stand.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/dispatch.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/value.h"

namespace game {

// The script of class (or kind) `className` on `object`.
inline engine::Component& scriptOn(engine::SceneObject& object, std::string_view className) {
    engine::Component* script = object.findByClassOrKind(className);
    if (!script) throw engine::SceneError("no " + std::string(className) + " on " + object.path());
    return *script;
}

inline const engine::FieldInfo& fieldOf(const engine::Component& script, std::string_view field) {
    const engine::FieldInfo* info = script.classInfo().field(field);
    if (!info) {
        throw engine::SceneError("no field " + std::string(field) + " on " +
                                 std::string(script.className()));
    }
    return *info;
}

inline engine::Value scriptField(engine::SceneObject& object, std::string_view className,
                                 std::string_view field) {
    engine::Component& script = scriptOn(object, className);
    return fieldOf(script, field).get(script);
}

inline void setScriptField(engine::SceneObject& object, std::string_view className,
                           std::string_view field, const engine::Value& value) {
    engine::Component& script = scriptOn(object, className);
    fieldOf(script, field).set(script, value);
}

// The object behind a scene reference; throws SceneError naming the field when it is unset.
inline engine::SceneObject& required(const engine::ObjectRef& ref, const char* field) {
    return ref.require(field);
}

// The director of the farm scene on `gm`, reached by name ("GameManager").
inline void callDirector(const engine::ObjectRef& gm, std::string_view op) {
    engine::callScript(required(gm, "GameManager"), "GameManager", op);
}
inline void callDirector(const engine::ObjectRef& gm, std::string_view op,
                         const engine::Value& arg) {
    engine::callScript(required(gm, "GameManager"), "GameManager", op, arg);
}
inline engine::Value directorField(const engine::ObjectRef& gm, std::string_view field) {
    return scriptField(required(gm, "GameManager"), "GameManager", field);
}
inline void setDirectorField(const engine::ObjectRef& gm, std::string_view field,
                             const engine::Value& value) {
    setScriptField(required(gm, "GameManager"), "GameManager", field, value);
}

// The first active object tagged "GameManager" (scripts that look their director up at start).
inline engine::ObjectRef findDirector(const engine::Scene& scene) {
    return scene.findByTag("GameManager");
}

}  // namespace game
