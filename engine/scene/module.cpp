/*
 * Wires scene loading into the engine: settings, the system that holds scenes prepared ahead, the
 * loader callback and the build list. The callback sends each problem to the log and returns the
 * report's verdict.
 */
#include "engine/scene/module.h"

#include <fstream>

#include "engine/core/engine.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_preparation.h"

namespace engine {

void registerSceneModule(Engine& engine) {
    engine.addService(std::make_unique<SceneSettings>());
    engine.scene().addSystem(std::make_unique<ScenePreparation>(engine));
    engine.setSceneFileLoader([](Scene& scene, const std::filesystem::path& file) {
        // A scene built ahead behind a loading screen is finished, not read again.
        auto* preparation = scene.system<ScenePreparation>();
        // The system is looked up on the scene at each load, and without it the file is simply
        // read.
        auto prepared = preparation ? preparation->take(file) : nullptr;
        const SceneLoadReport report = prepared ? prepared->finish() : loadSceneFile(scene, file);
        for (const SceneProblem& p : report.problems) {
            scene.engine().log().error(file.filename().string() + " " + p.where + ": " + p.what);
        }
        return report.ok();
    });
    // The build list: assets/scenes/build.json names the scene file of each build index.
    const auto listFile = engine.options().assetsDir / "scenes" / "build.json";
    std::ifstream in(listFile);
    // The list is optional; without the file no build list is set here.
    if (!in) return;
    try {
        const auto list = nlohmann::json::parse(in);
        std::vector<std::filesystem::path> files;
        for (const auto& name : list)
            files.push_back(listFile.parent_path() / name.get<std::string>());
        // Reached only after every name has been read as a string, so a bad list is never set in
        // part.
        engine.setBuildList(std::move(files));
    } catch (const std::exception& e) {
        engine.log().error("bad scene build list " + listFile.string() + ": " + e.what());
    }
}

}  // namespace engine
