#pragma once
// Counts the swipes of the tutorial's look-around step: a one-finger touch that ends farther
// than `dragDistance` pixels (15 % of the screen height) from where it began is a swipe, any
// direction; a shorter one is a tap. From the third swipe on it stores 3 under
// "tutorialTouchCounter", which the tutorial's flow polls.
//
// Positions are the input's screen pixels, y growing downwards, so a finger moving up the
// screen (smaller y) is an up swipe.
#include "engine/core/math.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace game {

class TotorialCameraInteraction : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<TotorialCameraInteraction>& b);

    engine::Vec3 fp{0.0F};  // where the current touch began (z = 0)
    engine::Vec3 lp{0.0F};  // where it is now or ended (z = 0)
    float dragDistance = 0.0F;
    int counter = 0;  // swipes counted

    void onStart() override;
    void onFrame() override;

    void CheckCompletion();

  private:
    void touchEnded();
};

}  // namespace game
