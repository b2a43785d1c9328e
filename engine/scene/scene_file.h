#pragma once
// Scene files: JSON documents of objects (name, tag, active flag, transform, components with
// field values, children), templates instantiated by name with overrides, object references by
// path resolved after the whole file is read, and scene settings for the modules.
//
//   {
//     "settings": { "gravity": [0, -9.81, 0] },
//     "templates": { "Splash": { "name": "Splash", "components": [ ... ] } },
//     "objects": [
//       { "name": "GameManager", "tag": "GameManager", "position": [0, 0, 0],
//         "rotation": [0, 90, 0], "components": [
//           { "type": "GameManager", "Player": "Player", "text": ["Go!"] } ],
//         "children": [ ... ] },
//       { "template": "Splash", "name": "Splash2", "position": [1, 0, 0],
//         "set": { "Drop:ParticleEmitter.rate": 20 } }
//     ]
//   }
//
// A reference is a path from a root object ("Player/Hand"); inside a template "~" is the
// template instance's own root ("~/Hand").
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Scene;

struct SceneProblem {
    std::string where;  // JSON pointer into the file, or "line L, column C" for bad JSON
    std::string what;
};

struct SceneLoadReport {
    std::vector<SceneProblem> problems;
    bool ok() const { return problems.empty(); }
};

// Modules read their scene settings through handlers registered by key.
class SceneSettings {
  public:
    using Handler = std::function<void(Scene&, const nlohmann::json& value)>;
    void on(std::string key, Handler handler) { handlers_[std::move(key)] = std::move(handler); }
    bool knows(const std::string& key) const { return handlers_.count(key) > 0; }
    void apply(Scene& scene, const std::string& key, const nlohmann::json& value) const;

  private:
    std::map<std::string, Handler> handlers_;
};

// Reads `file` into `scene`, adding every object it could build; problems are reported, never
// thrown. With `activate` false the objects stay detached (the checker uses this: no script runs).
SceneLoadReport loadSceneFile(Scene& scene, const std::filesystem::path& file,
                              bool activate = true);
SceneLoadReport loadSceneText(Scene& scene, const std::string& text, bool activate = true);

// Checks a scene file against the registered classes and fields, and every object against the
// needs its classes declare (scene_needs.h), without running anything.
SceneLoadReport checkSceneFile(Engine& engine, const std::filesystem::path& file);
SceneLoadReport checkSceneText(Engine& engine, const std::string& text);

}  // namespace engine
