#pragma once
// The player, the tutorial and the cut scenes as other subsystems call them. Each script
// implements its interface and binds it in its reflect function; callers reach it through
// script_access.h's call.
#include <string_view>

#include "engine/core/type_registry.h"

namespace game {

// An animal's bite on the player.
class PlayerWounds {
  public:
    static constexpr std::string_view kScriptName = "CollisionDetecter";

    PlayerWounds() = default;
    PlayerWounds(const PlayerWounds&) = delete;
    PlayerWounds(PlayerWounds&&) = delete;
    PlayerWounds& operator=(const PlayerWounds&) = delete;
    PlayerWounds& operator=(PlayerWounds&&) = delete;

    virtual void ApplyDemage() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("ApplyDemage", &PlayerWounds::ApplyDemage);
    }

  protected:
    ~PlayerWounds() = default;
};

// The player's hand on the tutorial's fence.
class TutorialSteps {
  public:
    static constexpr std::string_view kScriptName = "TotorialManager";

    TutorialSteps() = default;
    TutorialSteps(const TutorialSteps&) = delete;
    TutorialSteps(TutorialSteps&&) = delete;
    TutorialSteps& operator=(const TutorialSteps&) = delete;
    TutorialSteps& operator=(TutorialSteps&&) = delete;

    virtual void HitFence() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("HitFence", &TutorialSteps::HitFence);
    }

  protected:
    ~TutorialSteps() = default;
};

// The director starts the horse's cut scene.
class HorseCutSceneStart {
  public:
    static constexpr std::string_view kScriptName = "HorseCutScence";

    HorseCutSceneStart() = default;
    HorseCutSceneStart(const HorseCutSceneStart&) = delete;
    HorseCutSceneStart(HorseCutSceneStart&&) = delete;
    HorseCutSceneStart& operator=(const HorseCutSceneStart&) = delete;
    HorseCutSceneStart& operator=(HorseCutSceneStart&&) = delete;

    virtual void StartCutScence() = 0;

    // Binds these members under the names the scenes and the game's data use.
    template <class T>
    static void bind(engine::ClassBuilder<T>& b) {
        b.op("StartCutScence", &HorseCutSceneStart::StartCutScence);
    }

  protected:
    ~HorseCutSceneStart() = default;
};

}  // namespace game
