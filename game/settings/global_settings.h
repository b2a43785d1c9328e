#pragma once
// Applies the settings that outlive a scene: the music and effects volumes on the mixer, and
// whether analytics may record anything. Runs at the start of every frame and acts only when
// the settings changed (and once at the first frame). Sharing is pushed to the analytics SDK
// only once the player has chosen it here, so a run that never opened the panel (or a replay
// that restores the recorded choice) keeps the SDK's own answer.
#include <cstdint>
#include <optional>

#include "engine/core/scene_system.h"

namespace engine {
class Engine;
}

namespace game {

class PlayerSettings;

class GlobalSettingsSystem : public engine::SceneSystem {
  public:
    GlobalSettingsSystem(engine::Engine& engine, PlayerSettings& settings)
        : SceneSystem(engine::stageSet(engine::FrameStage::Input)),
          engine_(engine),
          settings_(settings) {}
    void frameStage(engine::FrameStage stage, const engine::FrameTime& time) override;
    // Applies now, whatever changed.
    void apply();

  private:
    engine::Engine& engine_;
    PlayerSettings& settings_;
    std::optional<std::uint64_t> applied_;
};

}  // namespace game
