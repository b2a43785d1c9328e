#include "game/common/component_access.h"

#include "engine/core/dispatch.h"
#include "engine/core/type_registry.h"

namespace game {

engine::Component& requirePart(engine::SceneObject& object, std::string_view kind) {
    engine::Component* part = object.findByClassOrKind(kind);
    if (!part) throw engine::SceneError("no " + std::string(kind) + " on " + object.path());
    return *part;
}

void setComponentEnabled(engine::SceneObject& object, std::string_view kind, bool enabled) {
    requirePart(object, kind).setEnabled(enabled);
}

void setPartField(engine::Component& part, std::string_view field, const engine::Value& value) {
    const engine::FieldInfo* info = part.classInfo().field(field);
    if (!info) {
        throw engine::SceneError(part.classInfo().name + " on " + part.object().path() +
                                 " has no field " + std::string(field));
    }
    info->set(part, value);
}

void setPartField(engine::SceneObject& object, std::string_view kind, std::string_view field,
                  const engine::Value& value) {
    setPartField(requirePart(object, kind), field, value);
}

void setLabelText(engine::SceneObject& object, const std::string& text) {
    setPartField(object, "label", "text", engine::Value(text));
}

void playAudio(engine::SceneObject& object) {
    engine::Component& source = requirePart(object, "audio");
    const engine::OpInfo* play = source.classInfo().op("Play");
    if (!play) {
        throw engine::SceneError(source.classInfo().name + " on " + object.path() + " cannot play");
    }
    play->call(source, {});
}

std::vector<engine::Component*> audioSourcesOnActiveObjects(const engine::Scene& scene) {
    std::vector<engine::Component*> found;
    scene.visit([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (!c->removed() && c->classInfo().kind == "audio") found.push_back(c.get());
        }
    });
    return found;
}

void setAudioVolume(engine::Component& source, float volume) {
    setPartField(source, "volume", engine::Value(volume));
}

void setAnimatorController(engine::SceneObject& object, const std::string& controller) {
    setPartField(object, "animator", "controller", engine::Value(controller));
}

void setAgentSpeed(engine::SceneObject& object, float speed) {
    setPartField(object, "agent", "speed", engine::Value(speed));
}

bool disableObstacleIfAny(engine::SceneObject& object) {
    engine::Component* obstacle = object.findByClassOrKind("obstacle");
    if (!obstacle) return false;
    obstacle->setEnabled(false);
    return true;
}

void showMarker(engine::SceneObject& object) {
    setComponentEnabled(object, "marker", true);
}

void hideMarker(engine::SceneObject& object) {
    setComponentEnabled(object, "marker", false);
}

void removeMarker(engine::SceneObject& object) {
    if (engine::Component* marker = object.findByClassOrKind("marker"))
        object.removeComponent(*marker);
}

engine::SceneObject& require(const engine::ObjectRef& ref, std::string_view field) {
    if (engine::SceneObject* o = ref.get()) return *o;
    throw engine::SceneError("no object in " + std::string(field));
}

engine::SceneObject& at(const std::vector<engine::ObjectRef>& list, std::size_t index,
                        std::string_view field) {
    if (index >= list.size()) {
        throw engine::SceneError("no " + std::string(field) + "[" + std::to_string(index) +
                                 "] (it has " + std::to_string(list.size()) + ")");
    }
    return require(list[index], std::string(field) + "[" + std::to_string(index) + "]");
}

}  // namespace game
