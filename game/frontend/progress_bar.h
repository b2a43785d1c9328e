#pragma once
// How far the player has come: the object's child 0 is left alone, children 1 to 10 are the
// marks, one shown per mission won (the stored "currentMission").
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class ProgressBar : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<ProgressBar>& /*b*/) {}

    void onStart() override;
};

}  // namespace game
