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
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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

// A scene file read in steps. Starting parses the text; each step builds the next root object
// (with its children) detached from the scene, touching nothing of what plays; finishing
// applies the file's settings and templates to the scene, wires the references and, with
// `activate`, adds the roots. Loading a file runs all of it at once; a load prepared behind a
// loading screen spreads the steps over frames and finishes once the old scene is gone.
class SceneBuild {
  public:
    SceneBuild(Scene& scene, const std::string& text);
    ~SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;

    // Every root is built (or the file has none to build).
    bool done() const;
    // Builds the next root; false when none was left.
    bool step();
    // Objects built so far, template copies included.
    size_t objectsBuilt() const;
    // The share of the file's objects built, 0 to 1 (1 once done).
    float progress() const;
    // Builds what is left and finishes; call once.
    SceneLoadReport finish(bool activate = true);

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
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
