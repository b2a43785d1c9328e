#pragma once
// Stand-ins for the scripts of other subsystems that the player's scripts and the zones report
// to, implementing what those scripts call of the real ones. Each writes the operations it
// hears into its `calls` field ("FenceHandle TentEggMission ..."), so the tests can read the
// order. Each registers under its own name with the real class's kind ("GameManager",
// "DogAI", ...) so it never clashes with the real class.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"
#include "engine/persist/int_store.h"
#include "game/common/character_orders.h"
#include "game/common/director.h"
#include "game/common/script_roles.h"
#include "tests/director_stand_in.h"

namespace fakes {

// Adds `op` to `calls` and writes "called KIND.op" to the console, so the order across several
// stand-ins shows in the log.
inline void noteCall(const engine::Component& standIn, std::string& calls, const std::string& op) {
    calls += calls.empty() ? op : " " + op;
    standIn.engine().log().info("called " + standIn.classInfo().kind + "." + op);
}

class Recorder : public engine::Script {
  public:
    std::string calls;
    void note(const std::string& op) { noteCall(*this, calls, op); }
};

class FakeDirector : public testsupport::DirectorStandInBase {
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
        game::Director::bind(b);
    }

    std::string calls;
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

    // Like the director: a won level stores the next mission on every call.
    void LevelComplete() override {
        heard("LevelComplete");
        if (!missionCompleteCheck) return;
        auto& store = engine().service<engine::IntStore>();
        store.set("currentMission", store.get("currentMission") + 1);
    }
    void CamTriger(engine::Vec3 position) override {
        heard("CamTriger");
        camPosition = position;
    }

  protected:
    // Also a console line ("called GameManager.FenceHandle"), so the order across several
    // stand-ins shows in the log.
    void heard(const std::string& op) override { noteCall(*this, calls, op); }
};

// The characters and the tutorial the hand reports to: each implements the part of the real
// script that the hand calls.
template <class Role>
class FakeTarget : public Recorder, public Role {
  public:
    template <class T>
    static void reflect(engine::ClassBuilder<T>& b) {
        b.field("calls", &Recorder::calls);
        Role::bind(b);
    }
};

class FakeAnimal : public FakeTarget<game::FarmAnimalHits> {
  public:
    void TakeDemage() override { note("TakeDemage"); }
};

class FakeDog : public FakeTarget<game::GuardDogOrders> {
  public:
    void TakeDemage() override { note("TakeDemage"); }
    void EnterChasingStage() override { note("EnterChasingStage"); }
    void EnableHowling() override { note("EnableHowling"); }
    void DisbleHowling() override { note("DisbleHowling"); }
};

class FakeHorse : public FakeTarget<game::HorseHits> {
  public:
    void OnAttack() override { note("OnAttack"); }
};

class FakeTutorial : public FakeTarget<game::TutorialSteps> {
  public:
    void HitFence() override { note("HitFence"); }
};

inline void registerFakes(engine::Engine& engine) {
    auto& types = engine.types();
    types.add<FakeDirector>("FakeDirector", "GameManager");
    types.add<FakeAnimal>("FakeAnimal", "AnimalAIController");
    types.add<FakeDog>("FakeDog", "DogAI");
    types.add<FakeHorse>("FakeHorse", "HorseAI");
    types.add<FakeTutorial>("FakeTutorial", "TotorialManager");
}

}  // namespace fakes
