#pragma once
// Builds a scene ahead of its load, a share of its objects each frame, while the scene before
// it still plays (behind a loading screen that shows the share built). The load of that scene
// then finishes the prepared build instead of reading its file again; a load of any other file
// drops it. Nothing prepared is seen or run before the load: the objects wait detached.
#include <cstddef>
#include <filesystem>
#include <memory>

#include "engine/core/scene_system.h"

namespace engine {

class Engine;
class SceneBuild;

class ScenePreparation : public SceneSystem {
  public:
    // How many objects a frame builds: the farm's some 750 take a handful of frames.
    static constexpr std::size_t kObjectsPerFrame = 120;

    explicit ScenePreparation(Engine& engine);
    ~ScenePreparation() override;
    ScenePreparation(const ScenePreparation&) = delete;
    ScenePreparation& operator=(const ScenePreparation&) = delete;

    // Starts preparing the scene of `buildIndex`, reading and parsing its file now; a bad index
    // or an unreadable file logs an error and prepares nothing (the load will say why again).
    void prepare(int buildIndex);
    // Whether that scene is being prepared (or is ready).
    bool preparing(int buildIndex) const;
    // The share of the prepared scene built, 0 to 1; 0 when nothing is prepared.
    float progress() const;

    void frameStage(FrameStage stage, const FrameTime& time) override;
    // What was prepared goes while the scene it was built for still stands.
    void sceneEnding() override;
    // The prepared build of `file`, handed over; nullptr when none (or another was prepared,
    // which is dropped).
    std::unique_ptr<SceneBuild> take(const std::filesystem::path& file);

  private:
    Engine& engine_;
    int buildIndex_ = -1;
    std::filesystem::path file_;
    std::unique_ptr<SceneBuild> build_;
};

}  // namespace engine
