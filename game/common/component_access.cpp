/*
 * Switches, plays or retunes single engine components on behalf of game scripts. Most functions
 * take a scene object, fetch one typed component with get and forward a single value, keeping no
 * state between calls. Markers and other subsystems' scripts have no C++ type here, so they are
 * found by a string through requireByName or findByClassOrKind. Scene references pass through
 * require, which turns an empty one into a SceneError, and at adds a bounds check in front of it.
 */
#include "game/common/component_access.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"

namespace game {

namespace {

// The component of class or kind `name` on `object`, for parts the engine has no class for.
engine::Component& requireByName(engine::SceneObject& object, std::string_view name) {
    engine::Component* part = object.findByClassOrKind(name);
    // The text carries both the name sought and the object's path, since one lookup serves markers
    // and scripts alike.
    if (!part) throw engine::SceneError("no " + std::string(name) + " on " + object.path());
    return *part;
}

}  // namespace

void setLabelText(engine::SceneObject& object, const std::string& text) {
    object.get<engine::Label>().setText(text);
}

void playAudio(engine::SceneObject& object) {
    object.get<engine::AudioSource>().play();
}

void setAudioEnabled(engine::SceneObject& object, bool enabled) {
    object.get<engine::AudioSource>().setEnabled(enabled);
}

void soundHit(engine::AudioSource& source) {
    if (source.enabled()) {
        source.play();
        return;
    }
    // No play() follows: enabling already starts a play-on-enable source. A source without that
    // setting is only switched on here and sounds from the next hit.
    source.setEnabled(true);
}

void soundHit(engine::SceneObject& object) {
    soundHit(object.get<engine::AudioSource>());
}

// The result holds raw pointers that keep nothing alive, so use it before objects or components
// are removed.
std::vector<engine::AudioSource*> audioSourcesOnActiveObjects(const engine::Scene& scene) {
    std::vector<engine::AudioSource*> found;
    scene.visit([&](engine::SceneObject& o) {
        // Leaves only this object's callback; the walk itself goes on. The test looks at the
        // object, not at its sources.
        if (!o.activeInHierarchy()) return;
        for (engine::AudioSource* source : o.findAll<engine::AudioSource>())
            found.push_back(source);
    });
    return found;
}

void setAudioVolume(engine::AudioSource& source, float volume) {
    source.setVolume(volume);
}

void setAnimatorEnabled(engine::SceneObject& object, bool enabled) {
    object.get<engine::Animator>().setEnabled(enabled);
}

void setAnimatorController(engine::SceneObject& object, const std::string& controller) {
    object.get<engine::Animator>().setController(controller);
}

void setAgentEnabled(engine::SceneObject& object, bool enabled) {
    object.get<engine::NavAgent>().setEnabled(enabled);
}

void setAgentSpeed(engine::SceneObject& object, float speed) {
    object.get<engine::NavAgent>().setSpeed(speed);
}

// Uses find instead of get because a missing obstacle is an ordinary answer here. True means one
// was present, even if it was already disabled.
bool disableObstacleIfAny(engine::SceneObject& object) {
    auto* obstacle = object.find<engine::NavObstacle>();
    if (!obstacle) return false;
    obstacle->setEnabled(false);
    return true;
}

void setBoxColliderEnabled(engine::SceneObject& object, bool enabled) {
    object.get<engine::BoxCollider>().setEnabled(enabled);
}

void setMeshColliderEnabled(engine::SceneObject& object, bool enabled) {
    object.get<engine::MeshCollider>().setEnabled(enabled);
}

void setCameraEnabled(engine::SceneObject& object, bool enabled) {
    object.get<engine::Camera>().setEnabled(enabled);
}

void showMarker(engine::SceneObject& object) {
    requireByName(object, "marker").setEnabled(true);
}

void hideMarker(engine::SceneObject& object) {
    requireByName(object, "marker").setEnabled(false);
}

// Once the component is gone, showMarker and hideMarker throw for this object unless another part
// on it matches "marker".
void removeMarker(engine::SceneObject& object) {
    if (engine::Component* marker = object.findByClassOrKind("marker"))
        object.removeComponent(*marker);
}

void setScriptEnabled(engine::SceneObject& object, std::string_view className, bool enabled) {
    requireByName(object, className).setEnabled(enabled);
}

void setScriptField(engine::Component& script, std::string_view field, const engine::Value& value) {
    // The name is resolved at run time, so a misspelt field shows up only when this call runs.
    const engine::FieldInfo* info = script.classInfo().field(field);
    if (!info) {
        throw engine::SceneError(script.classInfo().name + " on " + script.object().path() +
                                 " has no field " + std::string(field));
    }
    info->set(script, value);
}

void setScriptField(engine::SceneObject& object, std::string_view className, std::string_view field,
                    const engine::Value& value) {
    setScriptField(requireByName(object, className), field, value);
}

engine::SceneObject& require(const engine::ObjectRef& ref, std::string_view field) {
    if (engine::SceneObject* o = ref.get()) return *o;
    throw engine::SceneError("no object in " + std::string(field));
}

engine::SceneObject& at(const std::vector<engine::ObjectRef>& list, std::size_t index,
                        std::string_view field) {
    // Catches an empty list for every index. With three entries, index 3 gives "[3] (it has 3)".
    if (index >= list.size()) {
        throw engine::SceneError("no " + std::string(field) + "[" + std::to_string(index) +
                                 "] (it has " + std::to_string(list.size()) + ")");
    }
    // The entry's label is built before the check, so an unset entry 2 of "doors" reads "no object
    // in doors[2]".
    return require(list[index], std::string(field) + "[" + std::to_string(index) + "]");
}

}  // namespace game
