#pragma once
// Scripts of other subsystems reached by class name: the single instance of a service script
// (the ad manager, the analytics reporter) and its fields. A missing script throws SceneError,
// so the calling handler stops with one error line while the steps already taken stand.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/core/value.h"

namespace game {

// The first live script of `className` in the scene; throws SceneError when there is none.
engine::Component& requireInstance(const engine::Scene& scene, std::string_view className);
// Calls `op` on that single instance.
void callInstance(const engine::Scene& scene, std::string_view className, std::string_view op);
void callInstance(const engine::Scene& scene, std::string_view className, std::string_view op,
                  const engine::Value& arg);
// Reads a named field of a component; throws SceneError when it has none by that name.
engine::Value readField(const engine::Component& component, std::string_view field);

}  // namespace game
