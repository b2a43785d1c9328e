#pragma once
// The scene checker's second pass: every object of a read scene against the needs that the
// classes of its components declare (scene_needs.h). Each unmet need is one problem at the JSON
// path of the component that declares it, naming the object, what is missing and, for a need
// that holds only under a condition, the condition.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_file.h"

namespace engine {

class Component;
class Engine;
class SceneObject;

// Where in the file each component that a reader built came from.
struct SceneOrigins {
    std::unordered_map<const Component*, std::string> components;
};

void checkSceneNeeds(Engine& engine, const std::vector<std::shared_ptr<SceneObject>>& roots,
                     const SceneOrigins& origins, SceneLoadReport& report);

}  // namespace engine
