#pragma once
// A farm animal: a pet stands, eats and walks to patrol points in timed turns; a non-walking
// animal only switches between its idle and eating animations; an attacking animal runs at the
// player once put into its attack state. A slap throws it into the air; landing on the ground
// stands it up again or, with its health used up, kills it. Cows and goats cry as a herd.
#include <string_view>
#include <vector>

#include "engine/core/component_ref.h"
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"
#include "game/common/character_orders.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace game {

class AnimalAIController : public engine::Script, public FarmAnimalHits {
  public:
    enum class State { idle = 0, walk = 1, eat = 2, die = 3, attack = 4 };
    enum class Behaivour { attacking = 0, pet = 1, nonWalking = 2 };
    enum class AnimalName { cow = 0, goat = 1, dog = 2, chicken = 3 };

    static void reflect(engine::ClassBuilder<AnimalAIController>& b);
    static std::string_view speciesName(AnimalName name);

    std::vector<engine::ObjectRef> PertollingPoints;
    State stateOfAnimal = State::idle;
    // Unset in the scene, an enumeration field holds its first value.
    Behaivour typeOfAnimal = Behaivour::attacking;
    AnimalName animalName = AnimalName::cow;
    bool corountineChecker = false;
    bool isPetrolling = false;
    engine::Vec3 currentTarget{0.0F};
    engine::ObjectRef Player;
    float health = 0.0F;
    bool isDie = false;
    engine::ObjectRef Gm;

    void onStart() override;
    void onFrame() override;
    void onOverlapStart(engine::Collider& other) override;
    void onContactStart(engine::Collider& other) override;

    void AnimalStateHandle();
    void AttackState();
    void TakeDemage() override;
    void AttackStateEnter();
    void HurtAnimationCheckFalse();
    void EnableHowling();
    void DisbleHowling();
    void Hurt() {}
    void GiveDemage() {}

    // The animal's own parts, fetched at start; null when the object has none.
    engine::Animator* animator() const { return animator_.get(); }
    engine::NavAgent* agent() const { return agent_.get(); }

  private:
    // Scene files and the runner read and write the enumerations as their integer values.
    int stateValue() const { return static_cast<int>(stateOfAnimal); }
    void setStateValue(int v) { stateOfAnimal = static_cast<State>(v); }
    int kindValue() const { return static_cast<int>(typeOfAnimal); }
    void setKindValue(int v) { typeOfAnimal = static_cast<Behaivour>(v); }
    int speciesValue() const { return static_cast<int>(animalName); }
    void setSpeciesValue(int v) { animalName = static_cast<AnimalName>(v); }

    engine::Animator& anim() const;
    engine::NavAgent& nav() const;
    // Sets "walk", "idle" and "eat" at once.
    void setCycleParams(bool walk, bool idle, bool eat);

    engine::Sequence IdleSequence();
    engine::Sequence EatingSequence();
    engine::Sequence PatrolSequence();
    void walkStep();

    void herdCry();
    void landOnGround();
    void standUp();
    void reportKill();

    engine::ComponentRef<engine::Animator> animator_;
    engine::ComponentRef<engine::NavAgent> agent_;
    // A dog's death counts toward the dog mission once, however often it is hit or lands dead.
    bool killReported_ = false;
};

}  // namespace game
