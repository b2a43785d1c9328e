#pragma once
// How far the player has come: the object's child 0 is left alone, children 1 to 10 are the
// marks, one shown per mission won (the stored "currentMission").
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class ProgressBar : public engine::Script {
  public:
    // Child 0 is left alone; children 1 to 10 are the marks of the missions won.
    static void reflect(engine::ClassBuilder<ProgressBar>& b) { b.needs().children(11); }

    void onStart() override;
};

}  // namespace game
