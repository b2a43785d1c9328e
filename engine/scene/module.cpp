#include "engine/scene/module.h"

#include <fstream>

#include "engine/core/engine.h"
#include "engine/scene/scene_file.h"

namespace engine {

void registerSceneModule(Engine& engine) {
    engine.addService(std::make_unique<SceneSettings>());
    engine.setSceneFileLoader([](Scene& scene, const std::filesystem::path& file) {
        const SceneLoadReport report = loadSceneFile(scene, file);
        for (const SceneProblem& p : report.problems) {
            scene.engine().log().error(file.filename().string() + " " + p.where + ": " + p.what);
        }
        return report.ok();
    });
    // The build list: assets/scenes/build.json names the scene file of each build index.
    const auto listFile = engine.options().assetsDir / "scenes" / "build.json";
    std::ifstream in(listFile);
    if (!in) return;
    try {
        const auto list = nlohmann::json::parse(in);
        std::vector<std::filesystem::path> files;
        for (const auto& name : list)
            files.push_back(listFile.parent_path() / name.get<std::string>());
        engine.setBuildList(std::move(files));
    } catch (const std::exception& e) {
        engine.log().error("bad scene build list " + listFile.string() + ": " + e.what());
    }
}

}  // namespace engine
