#pragma once
// A chicken clucks now and then: every 15 s a coin toss may sound its audio source for 5 s.
#include "engine/core/script.h"
#include "engine/core/sequence.h"
#include "engine/core/type_registry.h"

namespace game {

class ChickenSoundController : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<ChickenSoundController>& b) {
        b.needs().component("AudioSource");
    }

    void onStart() override;

  private:
    engine::Sequence Cluck();
};

}  // namespace game
