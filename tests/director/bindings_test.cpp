// The director binds what the farm's other scripts call of it under the names they used to call
// it by: buttons and animation events still reach it by name, and an error inside a typed call
// is logged under that name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/modules.h"
#include "game/common/director.h"
#include "game/register_game.h"

namespace {

// A template because the members differ in signature: the hit button's highlight takes a bool, the
// fire button nothing. An overloaded member would not deduce M and would need a cast to the
// signature meant.
template <class M>
void expectBound(const engine::ClassInfo& info, M member, const std::string& name) {
    const engine::OpInfo* op = info.opBoundTo(member);
    // A failed assertion leaves only this helper, not the test, so one run reports every missing
    // binding.
    ASSERT_NE(op, nullptr) << name << " is not bound to the director's member";
    EXPECT_EQ(op->name, name);
    // Compares addresses, not just names: looking up by member and by name must end at the same
    // entry, or a typed call and a call by name could reach different operations.
    EXPECT_EQ(info.op(name), op) << name;
}

TEST(DirectorBindings, EveryMemberOtherScriptsCallIsBoundUnderItsName) {
    engine::Engine engine;
    // Registering the types is enough here: no scene is loaded and no director is created, as the
    // bindings belong to the class.
    engine::registerAllModules(engine);
    game::registerGame(engine);
    // The director is registered as "GameManager", not under its C++ class name, and scenes refer
    // to it that way.
    const engine::ClassInfo* info = engine.types().find("GameManager");
    // Stops the test here, since each check below dereferences info.
    ASSERT_NE(info, nullptr);
    using game::Director;
    // The strings are what buttons and animation events send, so odd spellings such as
    // "TactorMission" must stay exactly as they are. A C++ member can be renamed by changing only
    // the pointer. A member that loses its binding can still be called directly, but its errors
    // are then logged as "(unbound member)".
    expectBound(*info, &Director::FenceHandle, "FenceHandle");
    expectBound(*info, &Director::DogKillCounter, "DogKillCounter");
    expectBound(*info, &Director::AnimalKillCounter, "AnimalKillCounter");
    expectBound(*info, &Director::HorseMission, "HorseMission");
    expectBound(*info, &Director::TentEggMission, "TentEggMission");
    expectBound(*info, &Director::TactorMission, "TactorMission");
    expectBound(*info, &Director::wellMission, "wellMission");
    expectBound(*info, &Director::BedMission, "BedMission");
    expectBound(*info, &Director::CropFirBtn, "CropFirBtn");
    expectBound(*info, &Director::RopeHandle, "RopeHandle");
    expectBound(*info, &Director::LevelComplete, "LevelComplete");
    expectBound(*info, &Director::GameComplete, "GameComplete");
    expectBound(*info, &Director::EnableSafeZone, "EnableSafeZone");
    expectBound(*info, &Director::EnableFarmer, "EnableFarmer");
    expectBound(*info, &Director::EnableDogs, "EnableDogs");
    expectBound(*info, &Director::EnableDogsWithSlowSpeed, "EnableDogsWithSlowSpeed");
    expectBound(*info, &Director::CamTriger, "CamTriger");
    expectBound(*info, &Director::DieAnimator, "DieAnimator");
    expectBound(*info, &Director::GameOver, "GameOver");
    expectBound(*info, &Director::HorseStartingCutScenceEnd, "HorseStartingCutScenceEnd");
    expectBound(*info, &Director::OnHorseCutScenceCompletion, "OnHorseCutScenceCompletion");
    expectBound(*info, &Director::HorseHitCutSceneStart, "HorseHitCutSceneStart");
    expectBound(*info, &Director::TentCutSceneComplete, "TentCutSceneComplete");
    expectBound(*info, &Director::TratorCutSceneComplete, "TratorCutSceneComplete");
    expectBound(*info, &Director::SetInstructions, "SetInstructions");
    expectBound(*info, &Director::HightHitBtn, "HightHitBtn");
    expectBound(*info, &Director::FireBtn, "FireBtn");
}

}  // namespace
