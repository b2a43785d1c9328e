#pragma once
// The engine parts the game scripts touch: labels, audio sources, animation controllers, nav
// agents and obstacles, colliders and cameras through their typed engine classes; minimap
// markers by kind until the minimap kit lands; and the scripts of other subsystems by class
// name. Every helper that needs a part throws SceneError naming it when it is missing, so the
// calling handler stops with one error line. Kept in one place so the scripts never reach into
// the engine modules themselves.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/value.h"

namespace engine {
class AudioSource;
}

namespace game {

// Labels ----------------------------------------------------------------------------------
// The text of the label on `object`.
void setLabelText(engine::SceneObject& object, const std::string& text);

// Audio sources ---------------------------------------------------------------------------
// Starts the clip of the audio source on `object` from its beginning (a disabled source stays
// silent, as the engine has it).
void playAudio(engine::SceneObject& object);
// Enabling a play-on-enable source starts its sound; disabling it stops it.
void setAudioEnabled(engine::SceneObject& object, bool enabled);
// The sound of one hit: enables the source, and starts its clip again when the source was on
// already (a source enabled once and never disabled would otherwise sound for the first hit
// only).
void soundHit(engine::AudioSource& source);
void soundHit(engine::SceneObject& object);
// Every audio source on an active object of the scene, enabled or not, in scene order.
std::vector<engine::AudioSource*> audioSourcesOnActiveObjects(const engine::Scene& scene);
void setAudioVolume(engine::AudioSource& source, float volume);

// Animation controllers -------------------------------------------------------------------
void setAnimatorEnabled(engine::SceneObject& object, bool enabled);
// Swaps the controller asset of the animation controller on `object`.
void setAnimatorController(engine::SceneObject& object, const std::string& controller);

// Navigation ------------------------------------------------------------------------------
void setAgentEnabled(engine::SceneObject& object, bool enabled);
void setAgentSpeed(engine::SceneObject& object, float speed);
// Disables the navigation obstacle on `object` when it carries one; false when it has none.
bool disableObstacleIfAny(engine::SceneObject& object);

// Physics ---------------------------------------------------------------------------------
// By shape, since one object may carry several colliders (a fence section has a box that the
// hand disables and a mesh that marks the target).
void setBoxColliderEnabled(engine::SceneObject& object, bool enabled);
void setMeshColliderEnabled(engine::SceneObject& object, bool enabled);

// Rendering -------------------------------------------------------------------------------
void setCameraEnabled(engine::SceneObject& object, bool enabled);

// Minimap markers: enabled to show, disabled to hide, removed to take the icon off the map.
// Found by the kind "marker".
void showMarker(engine::SceneObject& object);
void hideMarker(engine::SceneObject& object);
// A marker that has already been removed has nothing left to remove.
void removeMarker(engine::SceneObject& object);

// Scripts of other subsystems, by class name ------------------------------------------------
void setScriptEnabled(engine::SceneObject& object, std::string_view className, bool enabled);
// Sets field `field` of the script `className` on `object`.
void setScriptField(engine::SceneObject& object, std::string_view className, std::string_view field,
                    const engine::Value& value);
void setScriptField(engine::Component& script, std::string_view field, const engine::Value& value);

// Scene references ------------------------------------------------------------------------
// The object behind a scene reference field; throws SceneError naming the field when unset.
engine::SceneObject& require(const engine::ObjectRef& ref, std::string_view field);
// Entry `index` of an array field; throws SceneError for an index past the array or an unset
// entry.
engine::SceneObject& at(const std::vector<engine::ObjectRef>& list, std::size_t index,
                        std::string_view field);

}  // namespace game
