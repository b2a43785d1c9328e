#pragma once
// The loading bar's fill: once the bar is up, the farm is built ahead of its load a share at a
// time (the menu plays on meanwhile), and the bar's image fills with the share built. The load
// a second later then only has to switch scenes.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class LoadingProgress : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<LoadingProgress>& b);

    // The image that fills from the left as the scene is built.
    engine::ObjectRef bar;
    // The build index of the scene being loaded.
    int sceneIndex = 1;

    void onStart() override;
    void onFrame() override;
};

}  // namespace game
