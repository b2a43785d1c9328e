#include "game/characters/chicken_sound_controller.h"

#include "engine/core/random.h"
#include "game/common/component_access.h"

namespace game {

namespace {
constexpr float kQuietSeconds = 15.0F;
constexpr float kCluckSeconds = 5.0F;
}  // namespace

void ChickenSoundController::onStart() {
    startSequence(Cluck());
}

engine::Sequence ChickenSoundController::Cluck() {
    for (;;) {
        co_await engine::waitSeconds(kQuietSeconds);
        if (random().range(0, 2) != 1) continue;
        // The clip is set to play when its source is enabled.
        setAudioEnabled(object(), true);
        co_await engine::waitSeconds(kCluckSeconds);
        setAudioEnabled(object(), false);
    }
}

}  // namespace game
