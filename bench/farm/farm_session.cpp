#include "bench/farm/farm_session.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/modules.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/persist/int_store.h"
#include "engine/physics/physics_world.h"
#include "game/register_game.h"

#include <btBulletDynamicsCommon.h>

namespace farmbench {

namespace {

constexpr std::string_view kAnimalScript = "AnimalAIController";
constexpr int kFarmBuildIndex = 1;

bool isLiveAnimal(const engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const auto& c : o.components()) {
        if (c->live() && c->classInfo().name == kAnimalScript) return true;
    }
    return false;
}

std::vector<engine::SceneObject*> liveAnimals(engine::Scene& scene) {
    std::vector<engine::SceneObject*> out;
    scene.visit([&](engine::SceneObject& o) {
        if (isLiveAnimal(o)) out.push_back(&o);
    });
    return out;
}

}  // namespace

FarmSession::FarmSession(const std::filesystem::path& dataDir, int mission, int animalTimes,
                         int warmUpFrames) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.seed = 7;
    engine_ = std::make_unique<engine::Engine>(options);
    engine::registerAllModules(*engine_);
    game::registerGame(*engine_);
    engine_->service<engine::IntStore>().set("currentMission", mission);
    if (!engine_->loadNow(kFarmBuildIndex)) throw std::runtime_error("the farm did not load");
    multiplyAnimals(animalTimes);
    runFrames(warmUpFrames);
}

FarmSession::~FarmSession() = default;

void FarmSession::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_->runFrame(engine::kFixedStep);
}

void FarmSession::multiplyAnimals(int times) {
    engine::Scene& scene = engine_->scene();
    const auto* nav = scene.system<engine::NavWorld>();
    const std::vector<engine::SceneObject*> originals = liveAnimals(scene);
    for (engine::SceneObject* animal : originals) {
        const engine::Vec3 home = animal->transform().position();
        for (int k = 1; k < times; ++k) {
            // Copies spread out on a spiral around the original, a few metres apart.
            const float angle = 2.399963F * static_cast<float>(k);  // the golden angle
            const float radius = 3.0F + 2.5F * std::sqrt(static_cast<float>(k));
            engine::Vec3 at = home + engine::Vec3{std::cos(angle), 0.0F, std::sin(angle)} * radius;
            engine::Vec3 snapped{0.0F};
            if (nav && nav->snap(at, snapped)) at = snapped;
            scene.copy(*animal, at, animal->transform().rotation(), animal->parent());
        }
    }
}

FarmCounts FarmSession::counts() {
    FarmCounts c;
    engine::Scene& scene = engine_->scene();
    scene.visit([&](engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const auto* agent = o.find<engine::NavAgent>(); agent && agent->live()) ++c.agents;
        if (isLiveAnimal(o)) ++c.animals;
    });
    if (auto* physics = scene.system<engine::PhysicsWorld>())
        c.bulletObjects = physics->bullet().getNumCollisionObjects();
    return c;
}

}  // namespace farmbench
