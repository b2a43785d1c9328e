/*
 * Builds an engine, loads the farm scene into it and adds copies of its animals, giving a
 * benchmark a heavier farm to run. The constructor does all of this in a fixed order: saved
 * settings, scene, copies, then the warm-up frames, which the copies run through together with the
 * originals. After that runFrames advances the same engine by fixed steps and counts reads
 * whatever its scene holds at that moment.
 */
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
#include "sdk/ads/consent_store.h"

#include <btBulletDynamicsCommon.h>

namespace farmbench {

namespace {

constexpr std::string_view kAnimalScript = "AnimalAIController";
constexpr std::string_view kPatrolField = "PertollingPoints";
constexpr int kFarmBuildIndex = 1;

// An animal counts when its object is active in the hierarchy and carries a live component of the
// script class; an inactive parent is enough to rule it out.
bool isLiveAnimal(const engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const auto& c : o.components()) {
        if (c->live() && c->classInfo().name == kAnimalScript) return true;
    }
    return false;
}

// Gathers pointers before anything is copied, so multiplyAnimals never adds objects to the scene
// while visiting it and never copies a copy.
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
    // A returning player who answered the ads consent on an earlier run and has no interstitial
    // ads ("NoAd"): nothing covers the farm or stops its time while it is measured.
    sdk::ads::ConsentStore(dataDir / "ads_consent").save(sdk::ads::ConsentAnswer::Accepted);
    engine::EngineOptions options;
    options.dataDir = dataDir;
    // A fixed seed starts the engine the same way in every run.
    options.seed = 7;
    engine_ = std::make_unique<engine::Engine>(options);
    engine::registerAllModules(*engine_);
    game::registerGame(*engine_);
    // Both values are stored before the load, so whatever reads them while the farm starts finds
    // them already set.
    engine_->service<engine::IntStore>().set("NoAd", 1);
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
    // Falls back to the point as given when there is no navigation world or no mesh near enough to
    // snap to.
    auto onMesh = [&](engine::Vec3 at) {
        engine::Vec3 snapped{0.0F};
        return nav && nav->snap(at, snapped) ? snapped : at;
    };
    const std::vector<engine::SceneObject*> originals = liveAnimals(scene);
    for (engine::SceneObject* animal : originals) {
        const engine::Vec3 home = animal->transform().position();
        // Counting from 1 makes the original one of the total: times 3 adds two copies, times 1 or
        // less adds none.
        for (int k = 1; k < times; ++k) {
            // Copies spread out on a spiral around the original, a few metres apart.
            const float angle = 2.399963F * static_cast<float>(k);  // the golden angle
            // The square root keeps the density of the spiral about even: copy 1 stands 5.5 m out,
            // copy 4 stands 8 m out.
            const float radius = 3.0F + 2.5F * std::sqrt(static_cast<float>(k));
            const engine::Vec3 at =
                onMesh(home + engine::Vec3{std::cos(angle), 0.0F, std::sin(angle)} * radius);
            engine::SceneObject& copy =
                scene.copy(*animal, at, animal->transform().rotation(), animal->parent());
            // The shift is taken after snapping, so the patrol moves by the distance the copy
            // really ended up from the original.
            givePatrolOfItsOwn(copy, at - home, onMesh);
        }
    }
}

void FarmSession::givePatrolOfItsOwn(engine::SceneObject& copy, const engine::Vec3& shift,
                                     const std::function<engine::Vec3(engine::Vec3)>& onMesh) {
    // A copy walking the original's patrol points would crowd it at every point; its own points
    // keep the herd as spread out as the farm's animals are.
    engine::Component* script = copy.findByClassOrKind(kAnimalScript);
    const engine::FieldInfo* field = script ? script->classInfo().field(kPatrolField) : nullptr;
    if (!field) return;
    // The points may be held as another kind of value; then the copy keeps the patrol it was
    // copied with.
    const engine::Value points = field->get(*script);
    const auto* list = std::get_if<engine::ValueList>(&points);
    if (!list) return;
    engine::ValueList own;
    for (const engine::Value& v : *list) {
        const auto* ref = std::get_if<engine::ObjectRef>(&v);
        engine::SceneObject* point = ref ? ref->get() : nullptr;
        // Empty references are dropped, so the new list can be shorter than the original's.
        if (!point) continue;
        engine::SceneObject& made = engine_->scene().createObject(point->name() + " (copy)");
        made.transform().setPosition(onMesh(point->transform().position() + shift));
        own.emplace_back(engine::ObjectRef(&made));
    }
    // The list is replaced as a whole, which leaves the original's points and its own list
    // untouched.
    field->set(*script, engine::Value(own));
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
