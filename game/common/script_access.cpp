/*
 * Implements the lookups that script access rests on: scene references, array entries, scripts by
 * class or kind, fields by name and service scripts. A failed lookup throws SceneError, so callers
 * need no null checks. Field access by object finds the script with scriptOn, then uses the
 * component overload, where fieldOf checks the name for reads and writes alike.
 */
#include "game/common/script_access.h"

namespace game {

engine::SceneObject& require(const engine::ObjectRef& ref, std::string_view field) {
    if (engine::SceneObject* o = ref.get()) return *o;
    throw engine::SceneError("missing " + std::string(field));
}

engine::SceneObject& at(const std::vector<engine::ObjectRef>& list, std::size_t index,
                        std::string_view field) {
    // Must come first, as operator[] on a vector does no bounds check of its own.
    if (index >= list.size()) {
        throw engine::SceneError("no " + std::string(field) + "[" + std::to_string(index) +
                                 "] (it has " + std::to_string(list.size()) + ")");
    }
    // Scripts walk their arrays every frame: the entry's name is spelled out only when missing.
    if (engine::SceneObject* o = list[index].get()) return *o;
    throw engine::SceneError("missing " + std::string(field) + "[" + std::to_string(index) + "]");
}

engine::Component& scriptOn(engine::SceneObject& object, std::string_view className) {
    engine::Component* script = object.findByClassOrKind(className);
    if (!script) throw engine::SceneError("no " + std::string(className) + " on " + object.path());
    return *script;
}

namespace {

// The info describes the field for the class, not for one script, which is why get and set are
// handed the script again.
const engine::FieldInfo& fieldOf(const engine::Component& script, std::string_view field) {
    const engine::FieldInfo* info = script.classInfo().field(field);
    if (!info) {
        throw engine::SceneError(script.classInfo().name + " on " + script.object().path() +
                                 " has no field " + std::string(field));
    }
    return *info;
}

}  // namespace

engine::Value scriptField(const engine::Component& script, std::string_view field) {
    return fieldOf(script, field).get(script);
}

void setScriptField(engine::Component& script, std::string_view field, const engine::Value& value) {
    fieldOf(script, field).set(script, value);
}

engine::Value scriptField(engine::SceneObject& object, std::string_view className,
                          std::string_view field) {
    // The script is resolved before the field, so a wrong class name is reported first.
    return scriptField(scriptOn(object, className), field);
}

void setScriptField(engine::SceneObject& object, std::string_view className, std::string_view field,
                    const engine::Value& value) {
    setScriptField(scriptOn(object, className), field, value);
}

// The typed overload in the header calls this with T::kScriptName and then casts the result to T.
engine::Component& requireInstance(const engine::Scene& scene, std::string_view className) {
    engine::Component* found = scene.findScriptByClass(className);
    if (!found) throw engine::SceneError("no " + std::string(className) + " instance");
    return *found;
}

}  // namespace game
