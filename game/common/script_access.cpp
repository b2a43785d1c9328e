#include "game/common/script_access.h"

#include <string>

#include "engine/core/dispatch.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace game {

engine::Component& requireInstance(const engine::Scene& scene, std::string_view className) {
    engine::Component* found = scene.findScriptByClass(className);
    if (!found) throw engine::SceneError("no " + std::string(className) + " instance");
    return *found;
}

void callInstance(const engine::Scene& scene, std::string_view className, std::string_view op) {
    engine::callOperation(requireInstance(scene, className), op);
}

void callInstance(const engine::Scene& scene, std::string_view className, std::string_view op,
                  const engine::Value& arg) {
    engine::callOperation(requireInstance(scene, className), op, engine::OpArgs(&arg, 1));
}

engine::Value readField(const engine::Component& component, std::string_view field) {
    const engine::FieldInfo* info = component.classInfo().field(field);
    if (!info) {
        throw engine::SceneError(component.classInfo().name + " has no field " +
                                 std::string(field));
    }
    return info->get(component);
}

}  // namespace game
