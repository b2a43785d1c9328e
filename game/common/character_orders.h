#pragma once
// What other subsystems tell the farm's characters. Each character script implements its
// interface and binds it in its reflect function; callers reach it through script_access.h's
// call, inside the script boundary.
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/type_registry.h"

namespace game {

// What the director tells the farmer: where to patrol, look and chase.
class FarmerOrders {
  public:
    static constexpr std::string_view kScriptName = "Farmer";

    FarmerOrders() = default;
    FarmerOrders(const FarmerOrders&) = delete;
    FarmerOrders(FarmerOrders&&) = delete;
    FarmerOrders& operator=(const FarmerOrders&) = delete;
    FarmerOrders& operator=(FarmerOrders&&) = delete;

    virtual void OnEnterChasing() = 0;
    virtual void ExitChasing() = 0;
    virtual void ResetPosition() = 0;
    virtual void CamTrigger(engine::Vec3 position) = 0;
    virtual void SetPetrolingPoint() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("OnEnterChasing", &FarmerOrders::OnEnterChasing);
        b.op("ExitChasing", &FarmerOrders::ExitChasing);
        b.op("ResetPosition", &FarmerOrders::ResetPosition);
        b.op("CamTrigger", &FarmerOrders::CamTrigger);
        b.op("SetPetrolingPoint", &FarmerOrders::SetPetrolingPoint);
    }

  protected:
    ~FarmerOrders() = default;
};

// What the director and the player's hand tell a guard dog.
class GuardDogOrders {
  public:
    static constexpr std::string_view kScriptName = "DogAI";

    GuardDogOrders() = default;
    GuardDogOrders(const GuardDogOrders&) = delete;
    GuardDogOrders(GuardDogOrders&&) = delete;
    GuardDogOrders& operator=(const GuardDogOrders&) = delete;
    GuardDogOrders& operator=(GuardDogOrders&&) = delete;

    virtual void EnterChasingStage() = 0;
    virtual void EnableHowling() = 0;
    virtual void DisbleHowling() = 0;
    virtual void TakeDemage() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("EnterChasingStage", &GuardDogOrders::EnterChasingStage);
        b.op("EnableHowling", &GuardDogOrders::EnableHowling);
        b.op("DisbleHowling", &GuardDogOrders::DisbleHowling);
        b.op("TakeDemage", &GuardDogOrders::TakeDemage);
    }

  protected:
    ~GuardDogOrders() = default;
};

// A slap of the player's hand on a farm animal.
class FarmAnimalHits {
  public:
    static constexpr std::string_view kScriptName = "AnimalAIController";

    FarmAnimalHits() = default;
    FarmAnimalHits(const FarmAnimalHits&) = delete;
    FarmAnimalHits(FarmAnimalHits&&) = delete;
    FarmAnimalHits& operator=(const FarmAnimalHits&) = delete;
    FarmAnimalHits& operator=(FarmAnimalHits&&) = delete;

    virtual void TakeDemage() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("TakeDemage", &FarmAnimalHits::TakeDemage);
    }

  protected:
    ~FarmAnimalHits() = default;
};

// A slap of the player's hand on the horse.
class HorseHits {
  public:
    static constexpr std::string_view kScriptName = "HorseAI";

    HorseHits() = default;
    HorseHits(const HorseHits&) = delete;
    HorseHits(HorseHits&&) = delete;
    HorseHits& operator=(const HorseHits&) = delete;
    HorseHits& operator=(HorseHits&&) = delete;

    virtual void OnAttack() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("OnAttack", &HorseHits::OnAttack);
    }

  protected:
    ~HorseHits() = default;
};

// The director sets the freed friend off towards the player.
class FreedFriendOrders {
  public:
    static constexpr std::string_view kScriptName = "FriendPudgel";

    FreedFriendOrders() = default;
    FreedFriendOrders(const FreedFriendOrders&) = delete;
    FreedFriendOrders(FreedFriendOrders&&) = delete;
    FreedFriendOrders& operator=(const FreedFriendOrders&) = delete;
    FreedFriendOrders& operator=(FreedFriendOrders&&) = delete;

    virtual void SetTarget() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("SetTarget", &FreedFriendOrders::SetTarget);
    }

  protected:
    ~FreedFriendOrders() = default;
};

}  // namespace game
