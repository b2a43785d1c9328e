#pragma once
// The shipped farm, loaded headless at one mission the way the menu opens it, with its animals
// optionally multiplied: the workload the farm benchmark times.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/engine.h"

namespace farmbench {

struct FarmCounts {
    int agents = 0;         // live navigation agents
    int animals = 0;        // live farm animals
    int bulletObjects = 0;  // collision objects in the physics world
};

class FarmSession {
  public:
    // `animalTimes` copies of every farm animal (1: the farm as shipped), placed around the
    // original on the navigation mesh. Runs `warmUpFrames` so opening cut scenes are over.
    FarmSession(const std::filesystem::path& dataDir, int mission, int animalTimes,
                int warmUpFrames);
    ~FarmSession();
    FarmSession(const FarmSession&) = delete;
    FarmSession& operator=(const FarmSession&) = delete;

    void runFrames(int frames);
    engine::Engine& engine() { return *engine_; }
    FarmCounts counts();

  private:
    void multiplyAnimals(int times);
    void givePatrolOfItsOwn(engine::SceneObject& copy, const engine::Vec3& shift,
                            const std::function<engine::Vec3(engine::Vec3)>& onMesh);

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace farmbench
