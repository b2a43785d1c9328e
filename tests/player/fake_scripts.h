#pragma once
// Stand-ins for the scripts of other subsystems that the player's scripts and the zones report
// to, reached by name exactly as the real ones are. Each writes the operations it hears into
// its `calls` field ("FenceHandle TentEggMission ..."), so the tests can read the order. The
// director registers as kind "GameManager" so it never clashes with the real class.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "engine/persist/int_store.h"

namespace fakes {

class Recorder : public engine::Script {
  public:
    std::string calls;
    // Also a console line ("called GameManager.FenceHandle"), so the order across several
    // stand-ins shows in the log.
    void note(const std::string& op) {
        calls += calls.empty() ? op : " " + op;
        engine().log().info("called " + classInfo().kind + "." + op);
    }
};

class FakeDirector : public Recorder {
  public:
    static void reflect(engine::ClassBuilder<FakeDirector>& b) {
        b.field("calls", &FakeDirector::calls);
        b.field("isJailGateOpen", &FakeDirector::isJailGateOpen);
        b.field("Fire", &FakeDirector::Fire);
        b.field("isFireGun", &FakeDirector::isFireGun);
        b.field("CropFireObj", &FakeDirector::CropFireObj);
        b.field("missionCompleteCheck", &FakeDirector::missionCompleteCheck);
        b.field("isPlayerHitEggs", &FakeDirector::isPlayerHitEggs);
        b.field("isPlayerHitMikeCans", &FakeDirector::isPlayerHitMikeCans);
        b.field("isPlayerHitHays", &FakeDirector::isPlayerHitHays);
        b.field("isPlayerHitBed", &FakeDirector::isPlayerHitBed);
        b.field("camPosition", &FakeDirector::camPosition);
        b.op("AnimalKillCounter", &FakeDirector::AnimalKillCounter);
        b.op("wellMission", &FakeDirector::wellMission);
        b.op("TactorMission", &FakeDirector::TactorMission);
        b.op("FenceHandle", &FakeDirector::FenceHandle);
        b.op("TentEggMission", &FakeDirector::TentEggMission);
        b.op("BedMission", &FakeDirector::BedMission);
        b.op("LevelComplete", &FakeDirector::LevelComplete);
        b.op("GameComplete", &FakeDirector::GameComplete);
        b.op("SetInstructions", &FakeDirector::SetInstructions);
        b.op("EnableDogs", &FakeDirector::EnableDogs);
        b.op("CamTriger", &FakeDirector::CamTriger);
        b.op("RopeHandle", &FakeDirector::RopeHandle);
        b.op("CropFirBtn", &FakeDirector::CropFirBtn);
        b.op("FireBtn", &FakeDirector::FireBtn);
    }

    bool isJailGateOpen = false;
    engine::ObjectRef Fire;
    bool isFireGun = false;
    engine::ObjectRef CropFireObj;
    bool missionCompleteCheck = false;
    bool isPlayerHitEggs = false;
    bool isPlayerHitMikeCans = false;
    bool isPlayerHitHays = false;
    bool isPlayerHitBed = false;
    engine::Vec3 camPosition{0.0F};

    void AnimalKillCounter() { note("AnimalKillCounter"); }
    void wellMission() { note("wellMission"); }
    void TactorMission() { note("TactorMission"); }
    void FenceHandle() { note("FenceHandle"); }
    void TentEggMission() { note("TentEggMission"); }
    void BedMission() { note("BedMission"); }
    // Like the director: a won level stores the next mission on every call.
    void LevelComplete() {
        note("LevelComplete");
        if (!missionCompleteCheck) return;
        auto& store = engine().service<engine::IntStore>();
        store.set("currentMission", store.get("currentMission") + 1);
    }
    void GameComplete() { note("GameComplete"); }
    void SetInstructions(int id) { note("SetInstructions(" + std::to_string(id) + ")"); }
    void EnableDogs() { note("EnableDogs"); }
    void RopeHandle() { note("RopeHandle"); }
    void CropFirBtn() { note("CropFirBtn"); }
    void FireBtn() { note("FireBtn"); }
    void CamTriger(engine::Vec3 position) {
        note("CamTriger");
        camPosition = position;
    }
};

// The characters and the tutorial the hand reports to.
template <int Which>
class FakeTarget : public Recorder {
  public:
    static void reflect(engine::ClassBuilder<FakeTarget>& b) {
        b.field("calls", &FakeTarget::calls);
        b.op("TakeDemage", &FakeTarget::TakeDemage);
        b.op("OnAttack", &FakeTarget::OnAttack);
        b.op("HitFence", &FakeTarget::HitFence);
    }
    void TakeDemage() { note("TakeDemage"); }
    void OnAttack() { note("OnAttack"); }
    void HitFence() { note("HitFence"); }
};
using FakeAnimal = FakeTarget<0>;
using FakeDog = FakeTarget<1>;
using FakeHorse = FakeTarget<2>;
using FakeTutorial = FakeTarget<3>;

inline void registerFakes(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<FakeDirector>("FakeDirector", "GameManager");
    types.add<FakeAnimal>("FakeAnimal", "AnimalAIController");
    types.add<FakeDog>("FakeDog", "DogAI");
    types.add<FakeHorse>("FakeHorse", "HorseAI");
    types.add<FakeTutorial>("FakeTutorial", "TotorialManager");
}

}  // namespace fakes
