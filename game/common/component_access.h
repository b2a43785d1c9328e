#pragma once
// Engine parts the game scripts touch through the generic component API: found by class name
// or kind on a scene object, switched on and off, and their named fields and operations set
// or called. Every helper that needs the part throws SceneError naming it when it is missing,
// so the calling handler stops with one error line. Kept in one place so the typed APIs of the
// modules can replace these later without touching the scripts.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_error.h"
#include "engine/core/scene_object.h"
#include "engine/core/value.h"

namespace game {

// The component of class or kind `kind` on `object`; throws SceneError when there is none.
engine::Component& requirePart(engine::SceneObject& object, std::string_view kind);

void setComponentEnabled(engine::SceneObject& object, std::string_view kind, bool enabled);
// Sets field `field` of the part `kind` on `object`.
void setPartField(engine::SceneObject& object, std::string_view kind, std::string_view field,
                  const engine::Value& value);
void setPartField(engine::Component& part, std::string_view field, const engine::Value& value);

// The text of the label on `object`.
void setLabelText(engine::SceneObject& object, const std::string& text);
// Starts the audio source on `object` now.
void playAudio(engine::SceneObject& object);
// Every audio source on an active object of the scene, in scene order.
std::vector<engine::Component*> audioSourcesOnActiveObjects(const engine::Scene& scene);
void setAudioVolume(engine::Component& source, float volume);
// Swaps the controller asset of the animation controller on `object`.
void setAnimatorController(engine::SceneObject& object, const std::string& controller);
void setAgentSpeed(engine::SceneObject& object, float speed);
// Disables the navigation obstacle on `object` when it carries one; false when it has none.
bool disableObstacleIfAny(engine::SceneObject& object);

// Minimap markers: enabled to show, disabled to hide, removed to take the icon off the map.
void showMarker(engine::SceneObject& object);
void hideMarker(engine::SceneObject& object);
// A marker that has already been removed has nothing left to remove.
void removeMarker(engine::SceneObject& object);

// The object behind a scene reference field; throws SceneError naming the field when unset.
engine::SceneObject& require(const engine::ObjectRef& ref, std::string_view field);
// Entry `index` of an array field; throws SceneError for an index past the array or an unset
// entry.
engine::SceneObject& at(const std::vector<engine::ObjectRef>& list, std::size_t index,
                        std::string_view field);

}  // namespace game
