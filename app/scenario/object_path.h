#pragma once
// Scenario object paths: BASE followed by any number of /SEG. BASE is an active object's name,
// #Tag (the first active object with that tag) or BASE:SCRIPT.FIELD / BASE:SCRIPT.FIELD[i] (an
// object held in a script's field, active or not); SEG is a child's name or index.
#include <string>
#include <string_view>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

// Null (and `error` says why) when the path leads nowhere.
engine::SceneObject* resolveObjectPath(engine::Scene& scene, std::string_view path,
                                       std::string& error);

}  // namespace app
