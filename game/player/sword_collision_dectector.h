#pragma once
// The sword's trigger volume: during a sword slap it cuts the hanged friend's two ropes
// ("Lrope" and "Rrope"), each reported to the director once, whatever the order.
#include "engine/core/object_ref.h"
#include "engine/core/script.h"
#include "engine/core/type_registry.h"

namespace engine {
class Collider;
}

namespace game {

class SwordCollisionDectector : public engine::Script {
  public:
    static void reflect(engine::ClassBuilder<SwordCollisionDectector>& b);

    engine::ObjectRef GM;
    bool lChecker = false;  // the left rope has been reported
    bool rChecker = false;  // the right rope has been reported
    engine::ObjectRef Player;

    void onTriggerEnter(engine::Collider& other) override;
    void onContactStart(engine::Collider& other) override;

  private:
    bool swordSlapping() const;
    // Sounds the rope's parent, reports it once through `reported` and hides the rope.
    void cut(engine::SceneObject& rope, bool& reported, bool logFirst);
};

}  // namespace game
